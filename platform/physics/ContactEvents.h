#pragma once
// ContactEvents: the enter events of one physics step, raised after the step's motion is
// done. A hook may destroy, disable or move anything, so each event re-checks that both
// colliders still take part before it is delivered, and receivers are gathered before
// the first hook runs.
#include <vector>

#include "platform/core/Ref.h"
#include "platform/math/Vector3.h"

class Behaviour;
class Collider;
class Collision;
class Rigidbody;

class ContactEvents {
public:
    struct Side {
        Ref<Collider> collider;
        Ref<Rigidbody> body;
        Vector3 velocity;
    };

    void AddTrigger(Side first, Side second);
    // `normal` points from the first side toward the second; `depth` is the overlap.
    void AddCollision(Side first, Side second, Vector3 point, Vector3 normal, float depth);
    bool Empty() const { return events.empty(); }
    // Delivers every queued event, then forgets them.
    void Dispatch();

private:
    struct Event {
        bool trigger = false;
        Side first, second;
        Vector3 point, normal;
        float depth = 0;
    };

    static void DeliverTrigger(const Side& to, const Side& other);
    static void DeliverCollision(const Event& event, const Side& to, const Side& other,
                                 Vector3 normalTowardReceiver);
    static std::vector<Ref<Behaviour>> Receivers(const Side& side);
    static bool TakesPart(const Side& side);

    std::vector<Event> events;
};
