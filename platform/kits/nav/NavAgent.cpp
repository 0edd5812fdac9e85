/*
 * Walks an object in a straight line over the x-z plane, one step per Update. SetDestination
 * stores the point and raises pathSet; Update reads both and writes the position, the rotation and
 * currentVelocity. Arriving does not lower pathSet, so an agent pushed off its point walks back to
 * it until ResetPath or Warp drops the path.
 */
#include "platform/kits/nav/NavAgent.h"

#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/math/Quaternion.h"

namespace {

// Arrival tolerance, so float steps never leave an agent a hair short of its point.
constexpr float kArriveEpsilon = 1e-3f;

Vector3 Flat(const Vector3& v) {
    return {v.x, 0.0f, v.z};
}

}  // namespace

void NavAgent::Describe(TypeBuilder<NavAgent>& t) {
    t.Op("ResetPath", &NavAgent::ResetPath);
    t.Field("speed", &NavAgent::speed);
    t.Field("stoppingDistance", &NavAgent::stoppingDistance);
    t.Field("isStopped", &NavAgent::isStopped);
}

bool NavAgent::SetDestination(const Vector3& point) {
    if (!std::isfinite(point.x) || !std::isfinite(point.y) || !std::isfinite(point.z)) {
        Log::Error("NavAgent on '" + name() + "' was given a destination that is not a number");
        return false;
    }
    target = point;
    pathSet = true;
    return true;
}

void NavAgent::ResetPath() {
    pathSet = false;
    currentVelocity = Vector3::zero();
}

void NavAgent::Warp(const Vector3& position) {
    transform().SetPosition(position);
    ResetPath();
}

float NavAgent::remainingDistance() const {
    if (!pathSet) return 0.0f;
    return Flat(target - transform().position()).magnitude();
}

bool NavAgent::HasArrived() const {
    return pathSet && remainingDistance() <= Mathf::Max(stoppingDistance, 0.0f) + kArriveEpsilon;
}

void NavAgent::Update() {
    // Cleared before the early returns, so a frame that takes no step reports a velocity of zero.
    currentVelocity = Vector3::zero();
    if (!pathSet || isStopped) return;
    const float dt = Time::deltaTime();
    if (dt <= 0.0f) return;
    Transform& self = transform();
    const Vector3 position = self.position();
    const Vector3 toTarget = Flat(target - position);
    const float distance = toTarget.magnitude();
    // The walk ends at the stopping ring, not at the point: 5 units away with a stoppingDistance
    // of 2 leaves 3 to walk.
    const float toWalk = distance - Mathf::Max(stoppingDistance, 0.0f);
    if (toWalk <= kArriveEpsilon) return;
    // The check above keeps distance greater than kArriveEpsilon, so this never divides by zero.
    const Vector3 direction = toTarget / distance;
    // A negative speed in a scene stands the agent instead of walking it backwards.
    const float step = Mathf::Min(Mathf::Max(speed, 0.0f) * dt, toWalk);
    self.SetPosition(position + direction * step);
    currentVelocity = direction * (step / dt);
    if (updateRotation) TurnToward(direction, dt);
}

void NavAgent::TurnToward(const Vector3& direction, float deltaTime) {
    Transform& self = transform();
    // A dot product of 0.99999 between unit vectors is an angle of about 0.26 degrees, close
    // enough to skip the turn.
    if (Vector3::Dot(self.forward(), direction) > 0.99999f) return;
    const Quaternion wanted = Quaternion::LookRotation(direction);
    self.SetRotation(Quaternion::RotateTowards(self.rotation(), wanted, angularSpeed * deltaTime));
}
