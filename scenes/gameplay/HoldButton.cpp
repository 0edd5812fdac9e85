/*
 * Turns pointer events into paired onPress and onRelease calls, with the down flag guarding
 * against repeats.
 */
#include "scenes/gameplay/HoldButton.h"

void HoldButton::Describe(TypeBuilder<HoldButton>& t) {
    t.Inherit<Button>();
}

void HoldButton::OnPointerDown(Vector2 screenPoint, const Rect& rect) {
    Button::OnPointerDown(screenPoint, rect);
    if (!IsInteractable() || down) return;
    down = true;
    onPress.Invoke();
}

void HoldButton::OnPointerUp() {
    Button::OnPointerUp();
    Release();
}

void HoldButton::OnDisable() {
    Button::OnDisable();
    Release();
}

void HoldButton::Release() {
    if (!down) return;
    // Cleared first, so a handler that disables the button does not release it twice.
    down = false;
    onRelease.Invoke();
}
