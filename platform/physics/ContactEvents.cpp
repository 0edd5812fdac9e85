/*
 * Queues the contacts found during a step and later turns each into hook calls for both sides,
 * first side first. Dispatch takes the whole queue, asks TakesPart before each direction, and lets
 * the deliver methods gather receivers and call their hooks through the engine's Guard. Sides hold
 * references rather than pointers, so they can be resolved again after every hook.
 */
#include "platform/physics/ContactEvents.h"

#include <algorithm>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Collision.h"
#include "platform/physics/Rigidbody.h"

void ContactEvents::AddTrigger(Side first, Side second) {
    events.push_back({true, std::move(first), std::move(second), {}, {}, 0});
}

void ContactEvents::AddCollision(Side first, Side second, Vector3 point, Vector3 normal,
                                 float depth) {
    events.push_back({false, std::move(first), std::move(second), point, normal, depth});
}

void ContactEvents::Dispatch() {
    std::vector<Event> batch;
    // Events added by a hook land in the emptied member queue and wait for the next Dispatch, so
    // the loop never walks a vector that is growing.
    batch.swap(events);  // hooks may run a query or step that queues more
    for (const Event& event : batch) {
        if (!TakesPart(event.first) || !TakesPart(event.second)) continue;
        if (event.trigger) {
            DeliverTrigger(event.first, event.second);
            if (TakesPart(event.first) && TakesPart(event.second))
                DeliverTrigger(event.second, event.first);
        } else {
            // The stored normal points from first to second, while a receiver expects it to point
            // toward itself. If first rests on second, the stored (0,-1,0) reaches first as
            // (0,1,0).
            DeliverCollision(event, event.first, event.second, -event.normal);
            if (TakesPart(event.first) && TakesPart(event.second))
                DeliverCollision(event, event.second, event.first, event.normal);
        }
    }
}

bool ContactEvents::TakesPart(const Side& side) {
    const Collider* collider = side.collider.Get();
    return collider && collider->proxy >= 0;
}

// Lists behaviours on the collider's own object, then those on its body's object when that is a
// different one, so a shared object is not notified twice. The collider is dereferenced unchecked:
// call TakesPart first.
std::vector<Ref<Behaviour>> ContactEvents::Receivers(const Side& side) {
    std::vector<Ref<Behaviour>> out;
    const GameObject& own = side.collider->gameObject();
    for (auto& behaviour : own.GetComponents<Behaviour>()) out.push_back(behaviour);
    if (const Rigidbody* body = side.body.Get(); body && &body->gameObject() != &own)
        for (auto& behaviour : body->gameObject().GetComponents<Behaviour>())
            out.push_back(behaviour);
    return out;
}

void ContactEvents::DeliverTrigger(const Side& to, const Side& other) {
    for (const Ref<Behaviour>& receiver : Receivers(to)) {
        // Resolved on each turn, as an earlier hook may have destroyed this receiver or the other
        // collider.
        Behaviour* behaviour = receiver.Get();
        Collider* otherCollider = other.collider.Get();
        if (!behaviour || !otherCollider) continue;
        Engine::Current().Guard(*behaviour, "OnTriggerEnter",
                                [&] { behaviour->OnTriggerEnter(*otherCollider); });
    }
}

void ContactEvents::DeliverCollision(const Event& event, const Side& to, const Side& other,
                                     Vector3 normalTowardReceiver) {
    Collision collision;
    collision.collider = other.collider;
    collision.rigidbody = other.body;
    GameObject& otherObject = other.body ? other.body->gameObject() : other.collider->gameObject();
    collision.gameObject = Ref<GameObject>(otherObject);
    collision.transform = Ref<Transform>(otherObject.transform());
    collision.relativeVelocity = other.velocity - to.velocity;
    // Separation is the negated depth: an overlap of 0.02 is reported as -0.02.
    collision.contacts.push_back(
        {event.point, normalTowardReceiver, -event.depth, to.collider, other.collider});
    for (const Ref<Behaviour>& receiver : Receivers(to)) {
        Behaviour* behaviour = receiver.Get();
        if (!behaviour || !collision.collider) continue;
        Engine::Current().Guard(*behaviour, "OnCollisionEnter",
                                [&] { behaviour->OnCollisionEnter(collision); });
    }
}
