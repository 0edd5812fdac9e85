/*
 * Both lookups start from the stored collider at the moment of the call, so a hit without one
 * gives an empty reference instead of dereferencing null.
 */
#include "platform/physics/RaycastHit.h"

#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"

Ref<Transform> RaycastHit::transform() const {
    Collider* hit = collider.Get();
    if (!hit) return {};
    if (Rigidbody* body = hit->attachedRigidbody().Get()) return Ref<Transform>(body->transform());
    return Ref<Transform>(hit->transform());
}

Ref<Rigidbody> RaycastHit::rigidbody() const {
    Collider* hit = collider.Get();
    return hit ? hit->attachedRigidbody() : Ref<Rigidbody>();
}
