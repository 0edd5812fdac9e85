/*
 * Turns keys, mouse and pad sticks into values for the virtual axes. MouseMotion adds up degrees
 * between frames; Feed reads the keys, stores the sticks and calls Write, which combines
 * everything, writes the axes and empties the mouse total. Feed or Write must therefore run once
 * per frame, before the engine steps.
 */
#include "desktop/VirtualSticks.h"

#include <algorithm>

#include "desktop/Bindings.h"
#include "mission/SmoothMouseLook.h"
#include "platform/core/GameObject.h"
#include "platform/input/InputSystem.h"
#include "platform/kits/fps/FpsPlayer.h"
#include "platform/kits/fps/FpsWeapon.h"
#include "platform/media/Camera.h"

namespace {

// The look control the mission turns the view with, when one is live.
const SmoothMouseLook* LiveLook() {
    for (const auto& look : Object::FindObjectsOfType<SmoothMouseLook>())
        if (look->isActiveAndEnabled()) return look.Get();
    return nullptr;
}

}  // namespace

void VirtualSticks::MouseMotion(float dx, float dy) {
    // At sensitivity 1 and without zoom, 10 counts turn the view by 1 degree. dy changes sign
    // because screen y grows downwards and pitch grows upwards.
    const float k = kDegreesPerCount * settings.sensitivity * ZoomScale();
    pendingDegrees = pendingDegrees + Vector2{dx * k, -dy * k * (settings.invert ? -1.0f : 1.0f)};
}

void VirtualSticks::Feed(Vector2 leftStick, Vector2 rightStick, bool looking, float realDeltaTime) {
    const auto axis = [](const char* negative, const char* positive) {
        // Opposite keys held together cancel to 0.
        return (Bindings::Held(positive) ? 1.0f : 0.0f) - (Bindings::Held(negative) ? 1.0f : 0.0f);
    };
    SetMoveKeys({axis("Left", "Right"), axis("Back", "Forward")});
    SetMoveStick(looking ? leftStick : Vector2{});
    SetLookStick(rightStick);
    Write(realDeltaTime, !looking);
}

void VirtualSticks::Write(float realDeltaTime, bool frozen) {
    const Vector2 move = moveKeys + DeadZone(moveStick);
    // Only vectors longer than 1 are shortened: keys (1, 1) become about (0.71, 0.71), while a
    // half-pushed stick keeps its slower pace.
    WriteMove(move.magnitude() > 1 ? move.normalized() : move);
    if (frozen) {
        // Dropped, so movement made while frozen does not swing the view afterwards.
        pendingDegrees = {};
        WriteLook({});
        return;
    }
    const Vector2 stick = Curve(DeadZone(lookStick));
    // The stick is a speed, so it is multiplied by time; mouse counts are already a distance. Full
    // deflection for 1/60 s gives 2.5 degrees.
    const float k = kStickDegrees * settings.sensitivity * ZoomScale() * realDeltaTime;
    Vector2 degrees =
        pendingDegrees + Vector2{stick.x * k, stick.y * k * (settings.invert ? -1.0f : 1.0f)};
    pendingDegrees = {};
    WriteLook(degrees);
}

void VirtualSticks::Release() {
    pendingDegrees = lookStick = moveStick = moveKeys = {};
    WriteMove({});
    WriteLook({});
}

Vector2 VirtualSticks::DeadZone(Vector2 v) {
    const float length = v.magnitude();
    if (length <= kStickDeadZone) return {};
    // A length of 0.575 becomes (0.575 - 0.15) / 0.85 = 0.5, so output grows from 0 at the edge of
    // the zone. The min caps corners that go beyond 1.
    return v.normalized() * (std::min(length, 1.0f) - kStickDeadZone) / (1 - kStickDeadZone);
}

Vector2 VirtualSticks::Curve(Vector2 v) {
    return v * v.magnitude();
}

// An aimed field of view of 15 against a normal 60 gives 0.25, a quarter of the turn per count.
float VirtualSticks::ZoomScale() {
    const Camera* camera = Camera::main();
    if (!camera) return 1;
    for (const auto& player : Object::FindObjectsOfType<FpsPlayer>()) {
        const FpsWeapon* gun = player->isActiveAndEnabled() ? player->heldWeapon.Get() : nullptr;
        if (gun && gun->normalFOV > 0) return camera->fieldOfView / gun->normalFOV;
    }
    return 1;
}

void VirtualSticks::WriteLook(Vector2 degrees) {
    const SmoothMouseLook* look = LiveLook();
    Vector2 value;
    // Divides by what the look control will multiply by. A sensitivity of 0 would divide by zero,
    // so the look is written as 0.
    if (look && look->XSensitivity != 0 && look->YSensitivity != 0)
        value = {degrees.x / look->XSensitivity, degrees.y / look->YSensitivity};
    if (value == lastLook) return;
    Input::SetVirtualAxis("Mouse X", value.x);
    Input::SetVirtualAxis("Mouse Y", value.y);
    lastLook = value;
}

void VirtualSticks::WriteMove(Vector2 move) {
    if (move == lastMove) return;
    Input::SetVirtualAxis("Horizontal", move.x);
    Input::SetVirtualAxis("Vertical", move.y);
    lastMove = move;
}
