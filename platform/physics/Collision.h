#pragma once
// Collision: what a behaviour learns when its object starts touching another solid. Every
// field describes the other side; contact normals point from the other collider toward
// this one.
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/math/Vector3.h"

class Collider;
class Rigidbody;

struct ContactPoint {
    Vector3 point;
    Vector3 normal;
    float separation = 0;  // negative while the surfaces overlap
    Ref<Collider> thisCollider;
    Ref<Collider> otherCollider;
};

class Collision {
public:
    Ref<Collider> collider;
    // The other rigid body's object when it has one, else the other collider's object.
    Ref<GameObject> gameObject;
    Ref<Rigidbody> rigidbody;  // empty when the other side is static
    Ref<Transform> transform;
    // The other side's velocity minus this side's, at impact.
    Vector3 relativeVelocity;
    std::vector<ContactPoint> contacts;

    int contactCount() const { return static_cast<int>(contacts.size()); }
    // The contact at `index`; raises IndexError naming the collision when out of range.
    const ContactPoint& GetContact(int index) const;
};
