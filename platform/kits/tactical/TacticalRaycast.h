#pragma once
// TacticalRaycast: the ray of a soldier's eyes and rounds. It passes through the
// soldier's own colliders (its hit boxes can stand in the way of its eyes or muzzle) and
// stops at the first thing that belongs to anyone or anything else.
#include "platform/math/Vector3.h"
#include "platform/physics/RaycastHit.h"

class SoldierTarget;

class TacticalRaycast {
public:
    // True with the first hit within maxDistance that `self` does not own.
    static bool Cast(Vector3 origin, Vector3 direction, float maxDistance, int layerMask,
                     const SoldierTarget* self, RaycastHit& hit);
};
