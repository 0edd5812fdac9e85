#pragma once
// BoxCollider: a box of `size` around `center`, both in the object's local space.
#include "platform/physics/Collider.h"

class BoxCollider final : public Collider {
public:
    COMPONENT(BoxCollider)
public:
    static void Describe(TypeBuilder<BoxCollider>& t) { t.Inherit<Collider>(); }

    Vector3 center() const { return localCenter; }
    void SetCenter(Vector3 value);
    Vector3 size() const { return localSize; }
    // Negative components are refused with an error naming the collider.
    void SetSize(Vector3 value);

protected:
    ColliderShape ShapeFor(Vector3 position, Quaternion rotation, Vector3 scale) const override;

private:
    Vector3 localCenter;
    Vector3 localSize{1, 1, 1};
};
