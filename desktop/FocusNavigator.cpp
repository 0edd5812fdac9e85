/*
 * Keeps a focus over a set of buttons that is rebuilt for each query from the overlay's rectangles
 * and the reachable game buttons. Moving, pressing and highlighting go through Current, which
 * finds the remembered focus in that set or picks a new one. The focus is held as a button
 * reference or, for the overlay, as a copy of its rectangle.
 */
#include "desktop/FocusNavigator.h"

#include <cmath>
#include <limits>

#include "desktop/ScreenButtons.h"
#include "platform/ui/Selectable.h"

namespace {

// Two thresholds keep a stick resting near one of them from stepping repeatedly: after a step at
// 0.6, falling to 0.4 and rising again does nothing until the length has been under 0.3.
constexpr float kStickStepOn = 0.6f, kStickStepOff = 0.3f;

Vector2 Centre(const Rect& r) {
    return {r.x + r.width / 2, r.y + r.height / 2};
}

// Overlay buttons have no identity but their rectangle, so one that moves or resizes no longer
// matches the focus.
bool SameRect(const Rect& a, const Rect& b) {
    return a.x == b.x && a.y == b.y && a.width == b.width && a.height == b.height;
}

// Top left first (screen y grows upwards).
float ReadingOrder(const Rect& r) {
    // Height counts four times as much as x. A top edge at 700 with x 100 gives -2700, one at 690
    // with x 0 gives -2760, so the second comes first.
    return -(r.y + r.height) * 4 + r.x;
}

}  // namespace

void FocusNavigator::Offer(std::vector<Rect> buttons, bool modal,
                           std::function<void(Vector2)> press) {
    overlayButtons = std::move(buttons);
    overlayModal = modal;
    pressOverlay = std::move(press);
}

std::vector<FocusNavigator::Target> FocusNavigator::Targets() const {
    std::vector<Target> targets;
    for (const Rect& rect : overlayButtons) targets.push_back({rect, nullptr});
    if (overlayModal) return targets;
    for (Selectable* button : ScreenButtons::Reachable())
        targets.push_back({ScreenButtons::RectOf(*button), button});
    return targets;
}

std::optional<FocusNavigator::Target> FocusNavigator::Current() {
    const std::vector<Target> targets = Targets();
    for (const Target& t : targets) {
        if (t.button ? t.button == focused.Get()
                     : !focused && focusedOverlay && SameRect(*focusedOverlay, t.rect))
            return t;
    }
    const Target* first = nullptr;
    for (const Target& t : targets)
        if (!first || ReadingOrder(t.rect) < ReadingOrder(first->rect)) first = &t;
    // The fallback is stored, so later calls stay on this button even if another appears nearer
    // the top left.
    focused = first ? first->button : nullptr;
    focusedOverlay.reset();
    if (first && !first->button) focusedOverlay = first->rect;
    if (!first) return std::nullopt;
    return *first;
}

void FocusNavigator::Move(Vector2 direction) {
    shown = true;
    const std::optional<Target> from = Current();
    if (!from || direction.magnitude() == 0) return;
    const Vector2 origin = Centre(from->rect);
    const Vector2 dir = direction.normalized();
    const Target* best = nullptr;
    float bestScore = std::numeric_limits<float>::max();
    const std::vector<Target> targets = Targets();
    for (const Target& t : targets) {
        const Vector2 offset = Centre(t.rect) - origin;
        const float along = offset.x * dir.x + offset.y * dir.y;
        // This also drops the focused button itself, whose offset is zero.
        if (along <= 1) continue;  // not in that direction
        const float across = std::fabs(offset.x * dir.y - offset.y * dir.x);
        if (across > along * 2) continue;  // far more sideways than ahead
        // Sideways distance costs double: a button 100 ahead and 20 aside scores 140 and loses to
        // one 120 straight ahead.
        const float score = along + across * 2;
        if (score < bestScore) bestScore = score, best = &t;
    }
    if (!best) return;
    focused = best->button;
    focusedOverlay.reset();
    if (!best->button) focusedOverlay = best->rect;
}

Vector2 FocusNavigator::ArrowDirection(KeyCode key) {
    switch (key) {
        case KeyCode::UpArrow:
            return {0, 1};
        case KeyCode::DownArrow:
            return {0, -1};
        case KeyCode::LeftArrow:
            return {-1, 0};
        case KeyCode::RightArrow:
            return {1, 0};
        default:
            return {};
    }
}

void FocusNavigator::Stick(Vector2 stick) {
    const float length = stick.magnitude();
    if (length < kStickStepOff) stickMoved = false;
    if (stickMoved || length < kStickStepOn) return;
    stickMoved = true;
    Move(std::fabs(stick.x) > std::fabs(stick.y) ? Vector2{stick.x > 0 ? 1.0f : -1.0f, 0}
                                                 : Vector2{0, stick.y > 0 ? 1.0f : -1.0f});
}

void FocusNavigator::Press(bool down) {
    shown = true;
    if (!down) {
        // The release goes to the button that took the press, even if the focus has moved since.
        // Overlay buttons act on the press and leave nothing to release.
        if (Selectable* button = held.Get()) ScreenButtons::Hold(*button, false);
        held = nullptr;
        return;
    }
    const std::optional<Target> target = Current();
    if (!target) return;
    if (!target->button) {
        if (pressOverlay) pressOverlay(Centre(target->rect));
        return;
    }
    ScreenButtons::Hold(*target->button, true);
    held = target->button;
}

std::optional<Rect> FocusNavigator::Highlight() {
    if (!shown) return std::nullopt;
    const std::optional<Target> target = Current();
    if (!target) return std::nullopt;
    return target->rect;
}

Selectable* FocusNavigator::FocusedButton() {
    const std::optional<Target> target = Current();
    return target ? target->button : nullptr;
}
