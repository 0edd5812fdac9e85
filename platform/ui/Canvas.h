#pragma once
// User interface: a Canvas is the root of a tree of UI objects, each laid out by its
// RectTransform (see RectTransform.h) and carrying widgets: graphics that draw (Text,
// Image, RawImage, with an optional Outline) and selectables that take the pointer
// (Button, Toggle, Slider).
//
// A screen-space canvas covers the whole screen; its units are scaled like a canvas scaler
// against the reference resolution, so a HUD authored at 1920x1080 keeps its proportions on
// any screen: by default width and height are matched half-and-half; in Expand mode the
// canvas grows on the longer side instead, so the whole reference area stays on screen at
// every aspect ratio. Draw order: screen-space
// canvases by sort order (overlay canvases above camera canvases; ties by creation), then
// the hierarchy in pre-order, so children draw over parents and later siblings over
// earlier ones. The UIEventSystem hit-tests in the reverse of that order.

#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"
#include "platform/math/Vector2.h"
#include "platform/ui/RectTransform.h"

class Camera;

enum class RenderMode { ScreenSpaceOverlay, ScreenSpaceCamera, WorldSpace };
enum class ScreenMatchMode { MatchWidthOrHeight, Expand };

class Canvas : public Behaviour {
public:
    COMPONENT(Canvas)
public:
    RenderMode renderMode = RenderMode::ScreenSpaceOverlay;
    // Authoring resolution; a zero size keeps one canvas unit per pixel.
    Vector2 referenceResolution{1920, 1080};
    // 0 scales by width only, 1 by height only; 0.5 takes the geometric mean.
    float matchWidthOrHeight = 0.5f;
    ScreenMatchMode screenMatchMode = ScreenMatchMode::MatchWidthOrHeight;
    int sortingOrder = 0;
    Ref<Camera> worldCamera;  // for ScreenSpaceCamera; drawing only

    // Canvas units to pixels for a screen of that size.
    float ScaleFactor(float screenWidth, float screenHeight) const;
    // The canvas's own rectangle: the whole screen (or its rect size for world space).
    LaidOutRect RootRect(float screenWidth, float screenHeight) const;
    // The nearest canvas above this one, or null for a root canvas.
    Canvas* ParentCanvas() const;
    bool IsScreenSpace() const { return renderMode != RenderMode::WorldSpace; }

    // Visits this canvas's object and every object beneath it that is active, in draw order
    // (pre-order), with its laid-out rectangle. Allocates nothing.
    template <class Visit>
    void ForEachLaidOut(float screenWidth, float screenHeight, Visit&& visit) const {
        const LaidOutRect root = RootRect(screenWidth, screenHeight);
        VisitTree(gameObject(), root, visit);
    }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    template <class Visit>
    static void VisitTree(GameObject& object, const LaidOutRect& rect, Visit& visit) {
        visit(object, rect.rect);
        for (Transform* child : object.transform().Children()) {
            GameObject& c = child->gameObject();
            if (!c.activeSelf()) continue;
            auto childRect = c.GetComponent<RectTransform>();
            VisitTree(c, childRect ? childRect->LayOutIn(rect) : rect, visit);
        }
    }
};
