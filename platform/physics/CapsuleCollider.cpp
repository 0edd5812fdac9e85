/*
 * Turns a capsule's center, radius, height and axis into a world-space solid; radius and height
 * take the scale by magnitude, so mirroring cannot make them negative.
 */
#include "platform/physics/CapsuleCollider.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Log.h"

void CapsuleCollider::SetCenter(Vector3 value) {
    localCenter = value;
    ShapeChanged();
}

void CapsuleCollider::SetRadius(float value) {
    localRadius = CheckedLength(value, "Capsule radius");
    ShapeChanged();
}

void CapsuleCollider::SetHeight(float value) {
    localHeight = CheckedLength(value, "Capsule height");
    ShapeChanged();
}

void CapsuleCollider::SetDirection(int axis) {
    // axisIndex later indexes vectors, so a bad value is dropped and the old axis stays.
    if (axis < 0 || axis > 2) {
        Log::Error("Capsule direction of " + LogName() + " must be 0, 1 or 2 (x, y, z), not " +
                   std::to_string(axis));
        return;
    }
    axisIndex = axis;
    ShapeChanged();
}

ColliderShape CapsuleCollider::ShapeFor(Vector3 position, Quaternion rotation,
                                        Vector3 scale) const {
    float across = 0;
    for (int i = 0; i < 3; ++i)
        if (i != axisIndex) across = std::max(across, std::fabs(scale[i]));
    const float radius = localRadius * across;
    const float halfHeight = localHeight * std::fabs(scale[axisIndex]) * 0.5f;
    Vector3 local;
    // From the center to a cap's center: radius 0.5 and height 2 give 0.5. A height below the
    // diameter, such as 0.6, clamps to 0 instead of going negative.
    local[axisIndex] = std::max(0.0f, halfHeight - radius);
    return ColliderShape::Capsule(position + rotation * Vector3::Scale(localCenter, scale),
                                  rotation * local, radius);
}
