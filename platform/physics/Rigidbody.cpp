/*
 * Collects what pushes a body between physics steps and ties the body to the world that runs them.
 * Lasting forces add up in the pending fields, while linear impulses and velocity changes alter
 * the velocities at once. Kinematic bodies ignore pushes and are placed through their transform
 * instead. Accepted pushes and moves also wake the body.
 */
#include "platform/physics/Rigidbody.h"

#include <algorithm>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/physics/PhysicsWorld.h"

void Rigidbody::Describe(TypeBuilder<Rigidbody>& t) {
    t.Field("mass", &Rigidbody::mass);
    t.Field("drag", &Rigidbody::drag);
    t.Field("angularDrag", &Rigidbody::angularDrag);
    t.Field("useGravity", &Rigidbody::useGravity);
    t.Field("isKinematic", &Rigidbody::isKinematic);
}

// The floor keeps divisions by mass finite when the field is zero or negative; the field itself
// stays as set.
float Rigidbody::SafeMass() const {
    return std::max(mass, 1e-7f);
}

Vector3 Rigidbody::position() const {
    return transform().position();
}

Quaternion Rigidbody::rotation() const {
    return transform().rotation();
}

void Rigidbody::MovePosition(Vector3 value) {
    transform().SetPosition(value);
    WakeUp();
}

void Rigidbody::MoveRotation(Quaternion value) {
    transform().SetRotation(value);
    WakeUp();
}

// With mass 2, a force of 10 adds 5 to the pending acceleration, while an impulse of 10 adds 5 to
// the velocity immediately.
void Rigidbody::AddForce(Vector3 force, ForceMode mode) {
    if (isKinematic) return;
    switch (mode) {
        case ForceMode::Force:
            pendingAcceleration += force / SafeMass();
            break;
        case ForceMode::Acceleration:
            pendingAcceleration += force;
            break;
        case ForceMode::Impulse:
            velocity += force / SafeMass();
            break;
        case ForceMode::VelocityChange:
            velocity += force;
            break;
    }
    WakeUp();
}

void Rigidbody::AddTorque(Vector3 torque, ForceMode mode) {
    if (isKinematic) return;
    switch (mode) {
        case ForceMode::Force:
            pendingTorque += torque;
            break;
        case ForceMode::Acceleration:
            pendingAngularAcceleration += torque;
            break;
        // Unlike a linear impulse, this waits: turning it into angular velocity takes the inertia,
        // not just the mass.
        case ForceMode::Impulse:
            pendingAngularImpulse += torque;
            break;
        case ForceMode::VelocityChange:
            angularVelocity += torque;
            break;
    }
    WakeUp();
}

void Rigidbody::AddForceAtPosition(Vector3 force, Vector3 at, ForceMode mode) {
    AddForce(force, mode);
    AddTorque(Vector3::Cross(at - worldCenterOfMass(), force), mode);
}

void Rigidbody::AddExplosionForce(float force, Vector3 at, float radius, float upwardsModifier,
                                  ForceMode mode) {
    const Vector3 blast = at - Vector3(0, upwardsModifier, 0);
    const Vector3 away = worldCenterOfMass() - blast;
    // Measured from the unlowered point, so the upwards modifier tilts the push without changing
    // its strength. At distance 4 of radius 10, a force of 100 becomes 60.
    const float distance = (worldCenterOfMass() - at).magnitude();
    if (radius > 0 && distance > radius) return;
    const float falloff = radius > 0 ? 1.0f - distance / radius : 1.0f;
    const Vector3 direction = away.sqrMagnitude() > 1e-12f ? away.normalized() : Vector3::up();
    AddForce(direction * (force * falloff), mode);
}

void Rigidbody::Sleep() {
    if (isKinematic) return;
    velocity = angularVelocity = Vector3::zero();
    restVelocity = restAngularVelocity = Vector3::zero();
    // Pushes still waiting are dropped, or they would act after the next wake.
    pendingAcceleration = pendingTorque = Vector3::zero();
    pendingAngularAcceleration = pendingAngularImpulse = Vector3::zero();
    sleeping = true;
}

void Rigidbody::WakeUp() {
    sleeping = false;
    calmSteps = 0;
}

void Rigidbody::EngineEnable() {
    if (!registered) Engine::Current().Module<PhysicsWorld>().AddBody(*this);
}

void Rigidbody::EngineDisable() {
    if (!registered) return;
    if (auto* world = Engine::Current().FindModule<PhysicsWorld>()) world->RemoveBody(*this);
}

// Does nothing for a body that is no longer registered.
void Rigidbody::EngineDestroy() {
    EngineDisable();
}
