/*
 * Turns mesh bounds kept in local space into a rotated world box, and calls ShapeChanged after new
 * bounds are stored.
 */
#include "platform/physics/MeshCollider.h"

#include <cmath>

void MeshCollider::SetMeshBounds(const Bounds& value) {
    localBounds.center = value.center;
    localBounds.extents = {CheckedLength(value.extents.x, "Mesh bounds extent x"),
                           CheckedLength(value.extents.y, "Mesh bounds extent y"),
                           CheckedLength(value.extents.z, "Mesh bounds extent z")};
    ShapeChanged();
}

ColliderShape MeshCollider::ShapeFor(Vector3 position, Quaternion rotation, Vector3 scale) const {
    // A mirroring scale makes a half extent negative, hence the fabs below: extent 2 at scale -3
    // gives -6, then 6. The centre keeps its sign and moves to the mirrored side.
    const Vector3 half = Vector3::Scale(localBounds.extents, scale);
    return ColliderShape::Box(position + rotation * Vector3::Scale(localBounds.center, scale),
                              rotation, {std::fabs(half.x), std::fabs(half.y), std::fabs(half.z)});
}
