#pragma once
// NavAgent: walks its object to a destination on the ground at a steady speed. The agent
// moves in the horizontal plane only (its height stays as it is) on a straight line, so
// scenes keep open ground between the points they send agents to; there is no obstacle
// avoidance. It stops once within stoppingDistance of the destination and turns to face
// where it walks when updateRotation is set.
//
// Per frame (Update): nothing without a path or while isStopped; otherwise a step of
// speed x deltaTime toward the destination, never past the stopping distance.
#include "platform/core/Behaviour.h"
#include "platform/math/Vector3.h"

class NavAgent : public Behaviour {
    COMPONENT(NavAgent)
public:
    static void Describe(TypeBuilder<NavAgent>& t);

    float speed = 3.5f;             // units per second
    float angularSpeed = 360.0f;    // degrees per second while turning to the walk direction
    float stoppingDistance = 0.0f;  // the agent counts as arrived this close (horizontally)
    bool updateRotation = true;
    bool isStopped = false;  // holds the agent in place without dropping its destination

    // Sets the point to walk to; false (with an error naming the agent) for a point that
    // is not finite.
    bool SetDestination(const Vector3& target);
    // Forgets the destination; the agent stands.
    void ResetPath();
    // Moves the agent to a point at once, forgetting its destination.
    void Warp(const Vector3& position);

    bool hasPath() const { return pathSet; }
    Vector3 destination() const { return target; }
    // Horizontal distance still to walk; 0 without a path.
    float remainingDistance() const;
    // True once the agent stands within stoppingDistance of its destination.
    bool HasArrived() const;
    // The velocity of the latest step (zero while standing).
    Vector3 velocity() const { return currentVelocity; }

    void Update() override;

private:
    void TurnToward(const Vector3& direction, float deltaTime);

    Vector3 target;
    Vector3 currentVelocity;
    bool pathSet = false;
};
