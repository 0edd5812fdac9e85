#pragma once
// FpsRaycast: the kit's ray casts, which never stop on the caster's own colliders.
#include "platform/physics/RaycastHit.h"

class Transform;

class FpsRaycast {
public:
    // Every layer but "Ignore Raycast" (2).
    static constexpr int kDefaultMask = ~(1 << 2);

    // The nearest hit along the ray that is not under `ignoreRoot` (null: ignore nothing).
    static bool Cast(Vector3 origin, Vector3 direction, float maxDistance, RaycastHit& hit,
                     const Transform* ignoreRoot, int layerMask = kDefaultMask);
    // True when the collider's object is `root` or one of its children.
    static bool IsUnder(const Collider& collider, const Transform* root);
};
