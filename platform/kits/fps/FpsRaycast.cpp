/*
 * Asks for the single nearest hit first and lists all hits only when that one belongs to the
 * caster.
 */
#include "platform/kits/fps/FpsRaycast.h"

#include "platform/core/GameObject.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"

bool FpsRaycast::IsUnder(const Collider& collider, const Transform* root) {
    return root && (&collider.transform() == root || collider.transform().IsChildOf(*root));
}

bool FpsRaycast::Cast(Vector3 origin, Vector3 direction, float maxDistance, RaycastHit& hit,
                      const Transform* ignoreRoot, int layerMask) {
    if (!Physics::Raycast(origin, direction, hit, maxDistance, layerMask)) return false;
    if (!IsUnder(*hit.collider, ignoreRoot)) return true;
    // Rare: the caster's own collider is in the way; look past it.
    bool found = false;
    for (const RaycastHit& candidate :
         Physics::RaycastAll(origin, direction, maxDistance, layerMask)) {
        if (IsUnder(*candidate.collider, ignoreRoot)) continue;
        // The first foreign hit replaces the caster's own one whatever its distance; after that
        // only a nearer one does. Without any, hit still holds the caster's collider and must not
        // be used.
        if (!found || candidate.distance < hit.distance) hit = candidate;
        found = true;
    }
    return found;
}
