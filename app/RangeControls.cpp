/*
 * Passes the practice range's input on to the weapon and camera and runs its simple targets. The
 * names given in each Describe are what text lookups such as the script runner's `call` and `print
 * field` go by, so renaming one breaks the scripts that use it. RangeLook keeps its own yaw and
 * pitch and writes the rotation from them, and RangePeek keeps its state in the soldier's pose
 * flag.
 */
#include "app/RangeControls.h"

#include <algorithm>

#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/input/InputSystem.h"
#include "platform/kits/fps/FpsWeapon.h"
#include "platform/kits/tactical/SoldierAnimation.h"
#include "platform/kits/tactical/SoldierGun.h"

void RangeControls::Describe(TypeBuilder<RangeControls>& t) {
    t.Inherit<FpsInput>();
    t.Field("weapon", &RangeControls::weapon);
    t.Op("Fire", &RangeControls::Fire);
    t.Op("Zoom", &RangeControls::Zoom);
    t.Op("Reload", &RangeControls::Reload);
    t.Op("SetZoomFOV", &RangeControls::SetZoomFOV);
}

void RangeControls::SetZoomFOV(float fov) {
    if (FpsWeapon* held = weapon.Get()) held->zoomFOV = fov;
}

void RangeLook::Describe(TypeBuilder<RangeLook>& t) {
    t.Field("sensitivity", &RangeLook::sensitivity);
    t.Field("yaw", &RangeLook::yaw);
    t.Field("pitch", &RangeLook::pitch);
}

void RangeLook::Start() {
    // Takes over the angle set in the scene, so the first Update does not snap the view. Euler x
    // grows downwards and runs from 0 to 360: an x of 350 becomes -10 and, negated, a pitch of 10
    // degrees up.
    const Vector3 angles = transform().eulerAngles();
    yaw = angles.y;
    pitch = -Mathf::DeltaAngle(0, angles.x);
}

void RangeLook::Update() {
    if (Time::timeScale() == 0) return;
    const float x = Input::GetVirtualAxis("Mouse X") + Input::GetAxisRaw("Mouse X");
    const float y = Input::GetVirtualAxis("Mouse Y") + Input::GetAxisRaw("Mouse Y");
    yaw += x * sensitivity;
    pitch += y * sensitivity;
    Apply();
}

void RangeLook::Kick(float up, float side) {
    yaw += side;
    pitch += up;
    Apply();
}

void RangeLook::Apply() {
    // Both Update and Kick end here, so stick and recoil share the limits. Stopping at 85 degrees
    // keeps the camera from tipping over the vertical; yaw wraps, so 370 becomes 10.
    pitch = std::clamp(pitch, -85.0f, 85.0f);
    yaw = Mathf::Repeat(yaw, 360);
    transform().SetRotation(Quaternion::Euler(-pitch, yaw, 0));
}

void RangeHoldButton::Describe(TypeBuilder<RangeHoldButton>& t) {
    t.Inherit<Selectable>();
}

void RangeHoldButton::OnPointerDown(Vector2 screenPoint, const Rect& rect) {
    Selectable::OnPointerDown(screenPoint, rect);
    if (!IsInteractable()) return;
    down = true;
    onPress.Invoke();
}

void RangeHoldButton::OnPointerUp() {
    Selectable::OnPointerUp();
    // A release counts only after an accepted press. It still runs if the button was disabled in
    // between, so whatever the press started also ends.
    if (!down) return;
    down = false;
    onRelease.Invoke();
}

void RangePeek::Describe(TypeBuilder<RangePeek>& t) {
    t.Field("period", &RangePeek::period);
    t.Field("startHidden", &RangePeek::startHidden);
}

void RangePeek::Start() {
    if (!pose) pose = GetComponent<SoldierAnimation>();
    if (!gun) gun = GetComponent<SoldierGun>();
    SetHidden(startHidden);
    nextSwitch = Time::time() + period;
}

void RangePeek::Update() {
    if (Time::time() < nextSwitch || !pose) return;
    // Adding to the planned time rather than the current one keeps the rhythm from drifting: with
    // a period of 3 and a start at 10, the switches are due at 13, 16 and 19 even if a frame comes
    // late.
    nextSwitch += period;
    SetHidden(!pose->testBooler);
}

void RangePeek::SetHidden(bool hidden) {
    if (!pose) return;
    pose->isEnemyTypeCrouchStandFire = true;
    pose->testBooler = hidden;
    if (gun) gun->isFiring = hidden;
    pose->ApplyCoverPose();
}

void RangeWalker::Describe(TypeBuilder<RangeWalker>& t) {
    t.Op("Die", &RangeWalker::Die);
}

void RangeWalker::Die() {
    Destroy(&gameObject());
}
