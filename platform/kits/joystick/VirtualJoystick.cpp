/*
 * Turns pointer positions into two axis values: press and drag go through Follow, release and
 * disabling through Recentre, and both finish in Write. engaged ties them together. Only a press
 * on an interactable stick sets it, and without it drags are ignored and Recentre leaves the axes
 * alone.
 */
#include "platform/kits/joystick/VirtualJoystick.h"

#include "platform/core/GameObject.h"
#include "platform/input/InputSystem.h"

void VirtualJoystick::Describe(TypeBuilder<VirtualJoystick>& t) {
    t.Inherit<Selectable>();
    t.Field("horizontalAxisName", &VirtualJoystick::horizontalAxisName);
    t.Field("verticalAxisName", &VirtualJoystick::verticalAxisName);
    t.Field("radius", &VirtualJoystick::radius);
    t.Field("deadZone", &VirtualJoystick::deadZone);
    t.Field("handle", &VirtualJoystick::handle);
}

void VirtualJoystick::OnPointerDown(Vector2 screenPoint, const Rect& rect) {
    Selectable::OnPointerDown(screenPoint, rect);
    if (!IsInteractable()) return;
    engaged = true;
    Follow(screenPoint, rect);
}

void VirtualJoystick::OnDrag(Vector2 screenPoint, const Rect& rect) {
    if (engaged) Follow(screenPoint, rect);
}

void VirtualJoystick::OnPointerUp() {
    Selectable::OnPointerUp();
    Recentre();
}

void VirtualJoystick::OnDisable() {
    Selectable::OnDisable();
    Recentre();
}

void VirtualJoystick::Follow(Vector2 screenPoint, const Rect& rect) {
    const RectTransform& frame = rectTransform();
    // Pixels per canvas unit, from the laid-out width against the authored one.
    const bool fixedWidth = frame.anchorMin.x == frame.anchorMax.x && frame.sizeDelta.x > 0;
    // A sizeDelta of 200 laid out 300 pixels wide gives 1.5, so a radius of 80 reaches 120 pixels.
    // With stretched anchors sizeDelta is not a width, so 1 is used.
    const float pixelsPerUnit = fixedWidth ? rect.width / frame.sizeDelta.x : 1.0f;
    const float reachPixels = radius > 0 ? radius * pixelsPerUnit : rect.width * 0.5f;
    if (reachPixels <= 0) return;
    Vector2 offset = (screenPoint - rect.center()) / reachPixels;
    // Beyond the rim the direction is kept and the length held at 1.
    if (offset.magnitude() > 1) offset = offset.normalized();
    if (RectTransform* knob = handle.Get())
        knob->anchoredPosition = offset * (reachPixels / pixelsPerUnit);
    // The knob still moves inside the dead zone; only the axes read 0.
    Write(offset.magnitude() <= deadZone ? Vector2::zero() : offset);
}

void VirtualJoystick::Recentre() {
    if (!engaged) return;
    engaged = false;
    if (RectTransform* knob = handle.Get()) knob->anchoredPosition = Vector2::zero();
    Write(Vector2::zero());
}

void VirtualJoystick::Write(Vector2 axes) {
    current = axes;
    Input::SetVirtualAxis(horizontalAxisName, axes.x);
    Input::SetVirtualAxis(verticalAxisName, axes.y);
}
