/*
 * Computes the canvas scale and root rectangle from which the tree is laid out, and registers the
 * canvas with the UIEventSystem while enabled.
 */
#include "platform/ui/Canvas.h"

#include <cmath>

#include "platform/core/Engine.h"
#include "platform/ui/UIEventSystem.h"

float Canvas::ScaleFactor(float screenWidth, float screenHeight) const {
    if (referenceResolution.x <= 0 || referenceResolution.y <= 0 || screenWidth <= 0 ||
        screenHeight <= 0)
        return 1;
    // The smaller ratio wins: 2560x1080 against 1920x1080 gives min(1.33, 1) = 1, leaving extra
    // width.
    if (screenMatchMode == ScreenMatchMode::Expand)
        return std::fmin(screenWidth / referenceResolution.x, screenHeight / referenceResolution.y);
    const float match = Mathf::Clamp01(matchWidthOrHeight);
    // Blend in log space, so doubling one side and halving the other cancels out.
    const float logWidth = std::log2(screenWidth / referenceResolution.x);
    const float logHeight = std::log2(screenHeight / referenceResolution.y);
    // For 3840x1080 against 1920x1080 at match 0.5, the logs 1 and 0 blend to 0.5, giving a scale
    // of about 1.41.
    return std::exp2(Mathf::LerpUnclamped(logWidth, logHeight, match));
}

LaidOutRect Canvas::RootRect(float screenWidth, float screenHeight) const {
    if (!IsScreenSpace()) {
        // World space ignores the screen size and scale; without a RectTransform the root is
        // empty.
        const auto rect = GetComponent<RectTransform>();
        const Vector2 size = rect ? rect->sizeDelta : Vector2{0, 0};
        return {Rect(0, 0, size.x, size.y), {1, 1}};
    }
    const float scale = ScaleFactor(screenWidth, screenHeight);
    return {Rect(0, 0, std::fmax(screenWidth, 0.0f), std::fmax(screenHeight, 0.0f)),
            {scale, scale}};
}

Canvas* Canvas::ParentCanvas() const {
    // Starts at the parent, so a canvas never finds itself.
    for (const Transform* t = transform().parent(); t; t = t->parent())
        if (auto canvas = t->gameObject().GetComponent<Canvas>()) return canvas.Get();
    return nullptr;
}

void Canvas::OnEnable() {
    Engine::Current().Module<UIEventSystem>().AddCanvas(*this);
}

void Canvas::OnDisable() {
    // The event system may be absent here, leaving nothing to unregister from.
    if (auto* events = Engine::Current().FindModule<UIEventSystem>()) events->RemoveCanvas(*this);
}
