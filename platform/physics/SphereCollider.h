#pragma once
// SphereCollider: a ball of `radius` around `center` (local space); the largest axis of
// the object's scale scales the radius.
#include "platform/physics/Collider.h"

class SphereCollider final : public Collider {
public:
    COMPONENT(SphereCollider)
public:
    static void Describe(TypeBuilder<SphereCollider>& t) { t.Inherit<Collider>(); }

    Vector3 center() const { return localCenter; }
    void SetCenter(Vector3 value);
    float radius() const { return localRadius; }
    // A negative radius is refused with an error naming the collider.
    void SetRadius(float value);

protected:
    ColliderShape ShapeFor(Vector3 position, Quaternion rotation, Vector3 scale) const override;

private:
    Vector3 localCenter;
    float localRadius = 0.5f;
};
