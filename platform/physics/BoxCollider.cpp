/*
 * Turns a box's local center and size into a world-space solid; the setters store first, then call
 * ShapeChanged.
 */
#include "platform/physics/BoxCollider.h"

#include <cmath>

void BoxCollider::SetCenter(Vector3 value) {
    localCenter = value;
    ShapeChanged();
}

void BoxCollider::SetSize(Vector3 value) {
    localSize = {CheckedLength(value.x, "Box size x"), CheckedLength(value.y, "Box size y"),
                 CheckedLength(value.z, "Box size z")};
    ShapeChanged();
}

ColliderShape BoxCollider::ShapeFor(Vector3 position, Quaternion rotation, Vector3 scale) const {
    // A negative scale mirrors the center, but half extents must not go negative: size 2 at scale
    // -3 gives 3.
    const Vector3 scaled = Vector3::Scale(localSize, scale) * 0.5f;
    return ColliderShape::Box(position + rotation * Vector3::Scale(localCenter, scale), rotation,
                              {std::fabs(scaled.x), std::fabs(scaled.y), std::fabs(scaled.z)});
}
