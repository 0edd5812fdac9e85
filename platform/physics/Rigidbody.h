#pragma once
// Rigidbody: puts an object under the physics step. A dynamic body falls with gravity,
// takes forces and impulses, and is pushed out of what it runs into; a kinematic body is
// moved only by its transform but still pushes dynamic bodies and raises events. The
// colliders on its object and on children without a body of their own move with it.
// Velocities are in world space; angular velocity is in radians per second. A body at
// rest for a while falls asleep (no cost) until something moves, pushes or wakes it.
// Two bodies where one sits under the other in the hierarchy (the bones of one ragdoll)
// never push each other.
#include <vector>

#include "platform/core/Component.h"
#include "platform/math/Quaternion.h"
#include "platform/math/Vector3.h"

class ColliderSet;
class PhysicsWorld;

// How AddForce reads its vector: a force or acceleration acts over the next physics step;
// an impulse or velocity change takes effect at once.
enum class ForceMode { Force, Acceleration, Impulse, VelocityChange };

// World axes the physics step leaves alone.
enum class RigidbodyConstraints : int {
    None = 0,
    FreezePositionX = 2,
    FreezePositionY = 4,
    FreezePositionZ = 8,
    FreezeRotationX = 16,
    FreezeRotationY = 32,
    FreezeRotationZ = 64,
    FreezePosition = 14,
    FreezeRotation = 112,
    FreezeAll = 126,
};
constexpr RigidbodyConstraints operator|(RigidbodyConstraints a, RigidbodyConstraints b) {
    return static_cast<RigidbodyConstraints>(static_cast<int>(a) | static_cast<int>(b));
}
constexpr bool HasConstraint(RigidbodyConstraints set, RigidbodyConstraints flag) {
    return (static_cast<int>(set) & static_cast<int>(flag)) == static_cast<int>(flag);
}

class Rigidbody final : public Component {
    friend class ColliderSet;
    friend class PhysicsWorld;

public:
    COMPONENT(Rigidbody)
public:
    static void Describe(TypeBuilder<Rigidbody>& t);

    Vector3 velocity;
    Vector3 angularVelocity;
    float mass = 1;
    float drag = 0;  // linear damping per second
    float angularDrag = 0.05f;
    bool useGravity = true;
    bool isKinematic = false;
    RigidbodyConstraints constraints = RigidbodyConstraints::None;

    Vector3 position() const;
    Quaternion rotation() const;
    // Places the body (and wakes it); a kinematic body is moved this way.
    void MovePosition(Vector3 position);
    void MoveRotation(Quaternion rotation);
    // The point forces act through: the body's position (no offset centre of mass).
    Vector3 worldCenterOfMass() const { return position(); }

    void AddForce(Vector3 force, ForceMode mode = ForceMode::Force);
    void AddTorque(Vector3 torque, ForceMode mode = ForceMode::Force);
    // A force through a point: the force, plus the turn it gives about the centre of mass.
    void AddForceAtPosition(Vector3 force, Vector3 position, ForceMode mode = ForceMode::Force);
    // A blast at `position`: pushes away from it (lifted by `upwardsModifier`, which moves
    // the blast point down), fading linearly to nothing at `radius` (0: no fading).
    void AddExplosionForce(float force, Vector3 position, float radius, float upwardsModifier = 0,
                           ForceMode mode = ForceMode::Force);

    bool IsSleeping() const { return sleeping; }
    void Sleep();
    void WakeUp();

protected:
    void EngineEnable() override;
    void EngineDisable() override;
    void EngineDestroy() override;

private:
    float SafeMass() const;

    Vector3 pendingAcceleration;  // forces and accelerations for the next step
    Vector3 pendingTorque;        // torques for the next step (inertia still to divide by)
    Vector3 pendingAngularAcceleration;
    Vector3 pendingAngularImpulse;
    Vector3 restVelocity;  // the velocities when put to sleep, to notice a change
    Vector3 restAngularVelocity;
    std::vector<int> proxies;  // the world's slots of the colliders moving with it
    int calmSteps = 0;
    int motionSlot = -1;  // index among the bodies moving in the current step
    bool sleeping = false;
    bool registered = false;
};
