/*
 * Holds a ball in local space and turns it into a placed shape; both setters end in ShapeChanged.
 */
#include "platform/physics/SphereCollider.h"

#include <algorithm>
#include <cmath>

void SphereCollider::SetCenter(Vector3 value) {
    localCenter = value;
    ShapeChanged();
}

void SphereCollider::SetRadius(float value) {
    localRadius = CheckedLength(value, "Sphere radius");
    ShapeChanged();
}

ColliderShape SphereCollider::ShapeFor(Vector3 position, Quaternion rotation, Vector3 scale) const {
    // Absolute values keep a mirrored axis positive: scale (-3, 1, 2) gives 3, so radius 0.5
    // becomes 1.5.
    const float largest = std::max({std::fabs(scale.x), std::fabs(scale.y), std::fabs(scale.z)});
    return ColliderShape::Sphere(position + rotation * Vector3::Scale(localCenter, scale),
                                 localRadius * largest);
}
