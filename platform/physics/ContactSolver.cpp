/*
 * Resolves contacts by repeated passes, each contact working on the velocities and positions left
 * by the one before. Velocity passes build up normal and friction impulses in the constraints;
 * position passes then shift bodies apart without touching velocity. A negative body index gives
 * no movement and takes none, so immovable sides need no special case.
 */
#include "platform/physics/ContactSolver.h"

#include <algorithm>

namespace {
constexpr float kPositionShare = 0.8f;  // of the overlap removed per pass

// How readily the body moves along `direction` (inverse mass over its free axes).
float Give(const std::vector<BodyMotion>& motions, int index, Vector3 direction) {
    if (index < 0) return 0;
    const BodyMotion& m = motions[index];
    // With y frozen, normal (0.6, 0.8, 0) and inverse mass 1 give 0.36; a normal straight along y
    // gives 0, and a contact with no give on either side is skipped.
    return m.inverseMass * Vector3::Dot(Vector3::Scale(m.freeAxes, direction), direction);
}

Vector3 VelocityOf(const std::vector<BodyMotion>& motions, int index) {
    return index < 0 ? Vector3::zero() : motions[index].velocity;
}

void Push(std::vector<BodyMotion>& motions, int index, Vector3 impulse) {
    if (index < 0) return;
    BodyMotion& m = motions[index];
    m.velocity += Vector3::Scale(m.freeAxes, impulse) * m.inverseMass;
}

void Shift(std::vector<BodyMotion>& motions, int index, Vector3 offset) {
    if (index < 0) return;
    BodyMotion& m = motions[index];
    m.position += Vector3::Scale(m.freeAxes, offset) * m.inverseMass;
}

Vector3 Displacement(const std::vector<BodyMotion>& motions, int index) {
    return index < 0 ? Vector3::zero() : motions[index].position - motions[index].solveStart;
}
}  // namespace

void ContactSolver::Solve(std::vector<BodyMotion>& motions,
                          std::vector<ContactConstraint>& contacts) {
    // SolvePosition measures movement from here, since the contact depths are not updated between
    // passes.
    for (BodyMotion& m : motions) m.solveStart = m.position;
    if (contacts.empty()) return;
    for (int pass = 0; pass < kVelocityPasses; ++pass)
        for (ContactConstraint& contact : contacts) SolveVelocity(motions, contact);
    for (int pass = 0; pass < kPositionPasses; ++pass)
        for (const ContactConstraint& contact : contacts) SolvePosition(motions, contact);
}

void ContactSolver::SolveVelocity(std::vector<BodyMotion>& motions, ContactConstraint& c) {
    const float give = Give(motions, c.a, c.normal) + Give(motions, c.b, c.normal);
    if (give <= 0) return;
    // Accumulated impulses may shrink again in later passes but never pull the bodies
    // together.
    Vector3 relative = VelocityOf(motions, c.b) - VelocityOf(motions, c.a);
    const float previous = c.normalImpulse;
    // If b approaches an immovable a at 3 with give 1, the total becomes 3 and b stops along the
    // normal. Only the change in the total is applied, so repeated passes do not push twice.
    c.normalImpulse = std::max(previous - Vector3::Dot(relative, c.normal) / give, 0.0f);
    const Vector3 normalStep = c.normal * (c.normalImpulse - previous);
    Push(motions, c.a, -normalStep);
    Push(motions, c.b, normalStep);

    relative = VelocityOf(motions, c.b) - VelocityOf(motions, c.a);
    const Vector3 sliding = relative - c.normal * Vector3::Dot(relative, c.normal);
    const float speed = sliding.magnitude();
    if (speed < 1e-6f) return;
    const Vector3 along = sliding / speed;
    const float tangentGive = Give(motions, c.a, along) + Give(motions, c.b, along);
    if (tangentGive <= 0) return;
    const Vector3 before = c.frictionImpulse;
    const Vector3 wanted = before - along * (speed / tangentGive);
    // Friction is capped by the total normal impulse. With that total at 3 the limit is 1.8, so a
    // slide of 5 at give 1 slows to 3.2.
    const float limit = kFriction * c.normalImpulse;
    const float size = wanted.magnitude();
    c.frictionImpulse = size > limit ? wanted * (limit / size) : wanted;
    const Vector3 frictionStep = c.frictionImpulse - before;
    Push(motions, c.a, -frictionStep);
    Push(motions, c.b, frictionStep);
}

void ContactSolver::SolvePosition(std::vector<BodyMotion>& motions, const ContactConstraint& c) {
    const float moved =
        Vector3::Dot(Displacement(motions, c.b) - Displacement(motions, c.a), c.normal);
    const float overlap = c.depth - moved - kSlop;
    if (overlap <= 0) return;
    const float give = Give(motions, c.a, c.normal) + Give(motions, c.b, c.normal);
    if (give <= 0) return;
    // Dividing by the combined give splits the move by inverse mass. For a lone contact with depth
    // 0.105, 0.1 is above the slop: the first pass removes 0.08, the second 0.016.
    const Vector3 step = c.normal * (kPositionShare * overlap / give);
    Shift(motions, c.a, -step);
    Shift(motions, c.b, step);
}
