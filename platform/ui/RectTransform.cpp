/*
 * Turns anchors, offsets and scales into pixel rectangles by walking up the hierarchy and laying
 * out on the way back down. ScreenRect starts the walk at its own Transform, LayOut recurses up to
 * the root canvas or the screen, and LayOutIn places one level inside the result. Nothing is
 * cached here, so a call lays out the whole chain again.
 */
#include "platform/ui/RectTransform.h"

#include "platform/core/GameObject.h"
#include "platform/ui/Canvas.h"

void RectTransform::Stretch() {
    anchorMin = {0, 0};
    anchorMax = {1, 1};
    anchoredPosition = {0, 0};
    sizeDelta = {0, 0};
}

LaidOutRect RectTransform::LayOutIn(const LaidOutRect& parent) const {
    const Rect& p = parent.rect;
    const Vector3 local = transform().localScale();
    const Vector2 scale{parent.scale.x * local.x, parent.scale.y * local.y};

    const float spanMinX = p.x + p.width * anchorMin.x, spanMaxX = p.x + p.width * anchorMax.x;
    const float spanMinY = p.y + p.height * anchorMin.y, spanMaxY = p.y + p.height * anchorMax.y;
    // The anchor span is in the parent's space; sizeDelta and anchoredPosition are in the
    // parent's units, so they take the scale inherited so far; the own scale applies last.
    const float width = ((spanMaxX - spanMinX) + sizeDelta.x * parent.scale.x) * local.x;
    const float height = ((spanMaxY - spanMinY) + sizeDelta.y * parent.scale.y) * local.y;
    // For a parent at x 0, 800 wide, at scale 2, with centred anchors and pivot, size 100,
    // position 10 and local scale 1, the pivot lands at 400 + 10 * 2 = 420 and the width is 200,
    // so x is 320.
    const float pivotX =
        spanMinX + (spanMaxX - spanMinX) * pivot.x + anchoredPosition.x * parent.scale.x;
    const float pivotY =
        spanMinY + (spanMaxY - spanMinY) * pivot.y + anchoredPosition.y * parent.scale.y;
    return {Rect(pivotX - pivot.x * width, pivotY - pivot.y * height, width, height), scale};
}

LaidOutRect RectTransform::LayOut(const Transform& transform, float screenWidth,
                                  float screenHeight) {
    const Transform* parent = transform.parent();
    GameObject& object = transform.gameObject();
    // A canvas nested in another is not a root, so it falls through and is laid out like any other
    // object.
    if (auto canvas = object.GetComponent<Canvas>(); canvas && !canvas->ParentCanvas())
        return canvas->RootRect(screenWidth, screenHeight);
    LaidOutRect outer = parent ? LayOut(*parent, screenWidth, screenHeight)
                               : LaidOutRect{Rect(0, 0, screenWidth, screenHeight), {1, 1}};
    if (auto rect = object.GetComponent<RectTransform>()) return rect->LayOutIn(outer);
    return outer;
}

Rect RectTransform::ScreenRect(float screenWidth, float screenHeight) const {
    return LayOut(transform(), screenWidth, screenHeight).rect;
}

RectTransform& RectTransformOf(GameObject& object) {
    if (auto found = object.GetComponent<RectTransform>()) return *found;
    return *object.AddComponent<RectTransform>();
}
