#pragma once
// ContactSolver: the collision response. Each contact between two bodies (or a body and
// something immovable) first loses the approaching part of the relative velocity, with
// friction along the surface, over a few passes; then the bodies are moved apart along
// the contact normal until the overlap is within a small slop. Bodies do not turn from
// contacts.
#include <vector>

#include "platform/math/Quaternion.h"
#include "platform/math/Vector3.h"

class Rigidbody;

// A dynamic body being moved by this physics step.
struct BodyMotion {
    Rigidbody* body = nullptr;
    Vector3 position;
    Quaternion rotation;
    Vector3 velocity;
    Vector3 impactVelocity;     // before contacts answered, for collision events
    Vector3 freeAxes{1, 1, 1};  // 0 on world axes whose position is frozen
    float inverseMass = 1;
    Vector3 solveStart;
};

struct ContactConstraint {
    int a = -1;  // index in the motions, or -1 for something immovable
    int b = -1;
    Vector3 normal;  // from a toward b
    float depth = 0;
    float normalImpulse = 0;
    Vector3 frictionImpulse;
};

class ContactSolver {
public:
    static constexpr int kVelocityPasses = 8;
    static constexpr int kPositionPasses = 4;
    static constexpr float kFriction = 0.6f;
    static constexpr float kSlop = 0.005f;

    static void Solve(std::vector<BodyMotion>& motions, std::vector<ContactConstraint>& contacts);

private:
    static void SolveVelocity(std::vector<BodyMotion>& motions, ContactConstraint& contact);
    static void SolvePosition(std::vector<BodyMotion>& motions, const ContactConstraint& contact);
};
