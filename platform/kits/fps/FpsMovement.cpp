/*
 * Moves the player by writing its transform directly, in two parts: a horizontal step limited by a
 * ray at waist height, and a vertical step driven by verticalSpeed. Update settles the stance
 * first, because crouching decides whether a jump or sprint is allowed and how fast Walk goes.
 * Fall comes last, so the ground is probed where the walk ended, and the grounded flag it leaves
 * is what TryJump tests on the next frame.
 */
#include "platform/kits/fps/FpsMovement.h"

#include <algorithm>

#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/kits/fps/FpsInput.h"
#include "platform/kits/fps/FpsKitHooks.h"
#include "platform/kits/fps/FpsRaycast.h"
#include "platform/media/Camera.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/Rigidbody.h"

void FpsMovement::Describe(TypeBuilder<FpsMovement>& t) {
    t.Op("StopInput", &FpsMovement::StopInput);
    t.Op("ResumeInput", &FpsMovement::ResumeInput);
    t.Field("input", &FpsMovement::input);
    t.Field("lookTransform", &FpsMovement::lookTransform);
    t.Field("walkSpeed", &FpsMovement::walkSpeed);
    t.Field("runSpeed", &FpsMovement::runSpeed);
    t.Field("jumpSpeed", &FpsMovement::jumpSpeed);
    t.Field("sprintActive", &FpsMovement::sprintActive);
    t.Field("canRun", &FpsMovement::canRun);
    t.Field("cancelSprint", &FpsMovement::cancelSprint);
    t.Field("grounded", &FpsMovement::grounded);
    t.Field("crouched", &FpsMovement::crouched);
    t.Field("sprinting", &FpsMovement::sprinting);
}

void FpsMovement::Awake() {
    FpsKitHooks::Current().RunCreated(*this);
    if (!input) input = GetComponent<FpsInput>();
    // Trigger volumes (mines, zones) notice only bodies; the player moves by its transform.
    if (!GetComponent<Rigidbody>()) {
        auto* body = gameObject().AddComponent<Rigidbody>();
        body->isKinematic = true;
        body->useGravity = false;
    }
    FitCollider();
}

void FpsMovement::Update() {
    const float dt = Time::deltaTime();
    if (dt <= 0) return;
    // Stopped input counts as no input: the player stands up if there is room and stops walking,
    // but Fall still runs, so a player who dies in the air lands.
    const FpsInput* in = inputStopped ? nullptr : input.Get();
    UpdateCrouch(in && in->crouchHold);
    if (in && in->jumpPress) TryJump();
    sprinting = in && in->sprintHold && sprintActive && canRun && !cancelSprint && !sprintBlocked &&
                !crouched && in->moveY > 0;
    if (in) Walk(in->moveX, in->moveY, dt);
    Fall(dt);
}

void FpsMovement::UpdateCrouch(bool wantCrouch) {
    if (wantCrouch == crouched) return;
    if (!wantCrouch) {
        // Stand up only where the head has room.
        RaycastHit above;
        // With the default heights the ray covers the 0.8 between 1.2 and 2. While it is blocked
        // crouched stays true, and the test is repeated each frame until there is room.
        const Vector3 head = transform().position() + Vector3::up() * crouchHeight;
        if (FpsRaycast::Cast(head, Vector3::up(), standHeight - crouchHeight, above, &transform()))
            return;
    }
    crouched = wantCrouch;
    FitCollider();
}

void FpsMovement::TryJump() {
    if (!grounded || crouched) return;
    if (onJumpAllowed && !onJumpAllowed(*this)) return;
    verticalSpeed = jumpSpeed;
    grounded = false;
}

void FpsMovement::Walk(float moveX, float moveY, float dt) {
    Vector3 wish{moveX, 0, moveY};
    if (wish.sqrMagnitude() < 1e-6f) return;
    // A diagonal input of (1, 1) has length 1.41 and is cut to 1, while a half-pushed stick keeps
    // its lower speed.
    wish = Vector3::ClampMagnitude(wish, 1);
    const Transform* look = lookTransform.Get();
    if (!look)
        if (Camera* main = Camera::main()) look = &main->transform();
    if (!look) look = &transform();
    Vector3 forward = look->forward(), right = look->right();
    forward.y = right.y = 0;
    forward = forward.normalized();
    right = right.normalized();
    const float speed = crouched ? crouchSpeed : (sprinting ? runSpeed : walkSpeed);
    const Vector3 step = (forward * wish.z + right * wish.x) * (speed * dt);
    transform().SetPosition(transform().position() + SlideAlongWalls(step));
}

// Tries the step and, if a wall is in reach, tries once more with what is left of it along that
// wall. A second wall, as in a corner, gives no movement at all.
Vector3 FpsMovement::SlideAlongWalls(Vector3 step) const {
    const Vector3 waist = transform().position() + Vector3::up() * (height() * 0.5f);
    for (int attempt = 0; attempt < 2; ++attempt) {
        const float length = step.magnitude();
        if (length < 1e-6f) return Vector3::zero();
        RaycastHit wall;
        if (!FpsRaycast::Cast(waist, step / length, length + radius, wall, &transform()))
            return step;
        Vector3 normal = wall.normal;
        normal.y = 0;
        if (normal.sqrMagnitude() < 1e-6f) return Vector3::zero();
        normal = normal.normalized();
        step -= normal * Vector3::Dot(step, normal);
        // Keep the body's radius off the wall, however slanted the approach was.
        const float gap = Vector3::Dot(waist + step - wall.point, normal);
        // At 45 degrees with a step of 0.08, a wall hit 0.48 along the ray is only about 0.34 away
        // at right angles, so 0.06 is added.
        if (gap < radius) step += normal * (radius - gap);
    }
    return Vector3::zero();
}

void FpsMovement::Fall(float dt) {
    // On the ground verticalSpeed stays 0, so walking off an edge starts the fall from rest.
    if (!grounded || verticalSpeed > 0) verticalSpeed -= gravity * dt;
    const float drop = std::max(0.0f, -verticalSpeed * dt);
    const Vector3 feet = transform().position();
    RaycastHit ground;
    // A rising player is not probed, or the jump would be snapped back to the floor in its first
    // frame. The reach grows with the fall: at 20 units per second and 0.02 s, drop is 0.4 and the
    // ray ends 0.45 below the feet, so the floor is not passed through.
    const bool found =
        verticalSpeed <= 0 && FpsRaycast::Cast(feet + Vector3::up() * stepHeight, Vector3::down(),
                                               stepHeight + drop + 0.05f, ground, &transform());
    if (found) {
        transform().SetPosition({feet.x, ground.point.y, feet.z});
        verticalSpeed = 0;
        grounded = true;
        return;
    }
    grounded = false;
    transform().SetPosition(feet + Vector3::up() * (verticalSpeed * dt));
}

void FpsMovement::FitCollider() {
    if (auto capsule = GetComponent<CapsuleCollider>()) {
        capsule->SetHeight(height());
        capsule->SetCenter(Vector3::up() * (height() * 0.5f));
    }
}
