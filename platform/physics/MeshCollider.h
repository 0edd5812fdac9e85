#pragma once
// MeshCollider: stands in for a mesh by the mesh's local bounds, so it acts as a box.
#include "platform/physics/Collider.h"

class MeshCollider final : public Collider {
public:
    COMPONENT(MeshCollider)
public:
    static void Describe(TypeBuilder<MeshCollider>& t) {
        t.Inherit<Collider>();
        t.Field("convex", &MeshCollider::convex);
    }

    bool convex = false;  // kept for scenes; the solid is the bounds either way

    // The mesh's bounds in the object's local space (a unit cube until set).
    Bounds meshBounds() const { return localBounds; }
    // Negative extents are refused with an error naming the collider.
    void SetMeshBounds(const Bounds& value);

protected:
    ColliderShape ShapeFor(Vector3 position, Quaternion rotation, Vector3 scale) const override;

private:
    Bounds localBounds{Vector3::zero(), Vector3::one()};
};
