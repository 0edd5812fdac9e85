#pragma once
// RectTransform: the layout rectangle of a UI object. It is a component beside the object's
// Transform (which keeps the hierarchy, the local rotation and the local scale); the
// rectangle itself is placed by anchors within the parent's rectangle, up to the root
// Canvas, which stands for the whole screen.
//
// Layout of one level, per axis: the anchors pick a span of the parent rectangle
// (anchorMin..anchorMax as fractions); the size is that span plus sizeDelta; the pivot
// point sits at the pivot fraction of the span, moved by anchoredPosition. The local scale
// of the Transform scales the rectangle about its pivot and everything beneath it.
// A parent without a RectTransform passes its own rectangle through.
#include "platform/core/Component.h"
#include "platform/math/Vector2.h"
#include "platform/ui/Rect.h"

class Canvas;

// A rectangle already laid out in screen pixels, with the scale its children inherit.
struct LaidOutRect {
    Rect rect;
    Vector2 scale{1, 1};  // canvas units to pixels, times every local scale above
};

class RectTransform final : public Component {
public:
    COMPONENT(RectTransform)
public:
    Vector2 anchorMin{0.5f, 0.5f};
    Vector2 anchorMax{0.5f, 0.5f};
    Vector2 pivot{0.5f, 0.5f};
    Vector2 anchoredPosition;
    Vector2 sizeDelta{100, 100};

    // Sets both anchors to the same point (a fixed-size widget).
    void SetAnchors(Vector2 point) { anchorMin = anchorMax = point; }
    // Stretches over the whole parent with no margins.
    void Stretch();

    // The laid-out rectangle in screen pixels (origin bottom-left, y up) for a screen of
    // that size, following the parents up to the root canvas. Outside any canvas the screen
    // itself is the parent. For a world-space canvas the result is in the canvas's units.
    Rect ScreenRect(float screenWidth, float screenHeight) const;

    // Lays out a child rectangle inside its parent's laid-out rectangle.
    LaidOutRect LayOutIn(const LaidOutRect& parent) const;
    // The laid-out rectangle of any object: its own RectTransform, else its parent's.
    static LaidOutRect LayOut(const Transform& transform, float screenWidth, float screenHeight);
};

// The RectTransform of an object, added on first use (widgets need one).
RectTransform& RectTransformOf(GameObject& object);
