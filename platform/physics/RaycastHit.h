#pragma once
// RaycastHit: what a ray cast found.
#include "platform/core/Ref.h"
#include "platform/core/Transform.h"
#include "platform/math/Vector3.h"

class Collider;
class Rigidbody;

struct RaycastHit {
    Ref<Collider> collider;
    Vector3 point;
    Vector3 normal;  // the surface normal at `point`, facing the ray's origin side
    float distance = 0;

    // The transform of the hit collider's rigid body when it has one, else the collider's.
    Ref<Transform> transform() const;
    // The hit collider's rigid body (empty when it has none).
    Ref<Rigidbody> rigidbody() const;
};
