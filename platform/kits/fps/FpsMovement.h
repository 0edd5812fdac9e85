#pragma once
// FpsMovement: a simple character controller for the first-person player. The object's
// position is the player's feet. Each frame it reads FpsInput: crouch, jump, then a walk
// or sprint along the look direction's yaw that slides along walls, and it keeps the feet
// on the ground found by a ray cast below them, falling with gravity where there is none.
// Without a rigid body of its own it gets a kinematic one, so trigger volumes see it.
#include <functional>

#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "platform/math/Vector3.h"

class FpsInput;
class Transform;

class FpsMovement : public Behaviour {
public:
    COMPONENT(FpsMovement)
public:
    static void Describe(TypeBuilder<FpsMovement>& t);

    float walkSpeed = 4, runSpeed = 7, crouchSpeed = 2;
    float jumpSpeed = 5, gravity = 9.81f;
    float standHeight = 2, crouchHeight = 1.2f, radius = 0.4f;
    // The ground probe starts this far above the feet, so small steps are climbed.
    float stepHeight = 0.4f;

    // Sprint switches: it runs only while active, allowed and not cancelled.
    bool sprintActive = true, canRun = true, cancelSprint = false;
    // Set by the player while zoomed: no sprint through a scope.
    bool sprintBlocked = false;
    bool grounded = false, crouched = false, sprinting = false;
    // The player's movement input is ignored (after death).
    bool inputStopped = false;
    // Vertical speed (up positive).
    float verticalSpeed = 0;

    Ref<FpsInput> input;
    // Whose yaw steers the walk; the main camera when empty.
    Ref<Transform> lookTransform;

    // Game rule: may the player jump now (besides being grounded and standing)?
    std::function<bool(FpsMovement&)> onJumpAllowed;

    void StopInput() { inputStopped = true; }
    void ResumeInput() { inputStopped = false; }
    float height() const { return crouched ? crouchHeight : standHeight; }

protected:
    void Awake() override;
    void Update() override;

private:
    void UpdateCrouch(bool wantCrouch);
    void TryJump();
    void Walk(float moveX, float moveY, float dt);
    void Fall(float dt);
    Vector3 SlideAlongWalls(Vector3 step) const;
    void FitCollider();
};
