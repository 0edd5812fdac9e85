/*
 * Measures how far an arrow must turn toward a source.
 */
#include "mission/ScreenAngle.h"

#include "platform/core/Transform.h"

ScreenAngle ScreenAngle::Measure(Vector3 source, Vector3 reference, const Transform& indicator) {
    ScreenAngle out;
    out.relativePos = source - reference;
    out.rotation = Quaternion::LookRotation(out.relativePos);
    out.rot = Quaternion::Angle(out.rotation, indicator.localRotation());
    // Quaternion::Angle is unsigned, so the side comes from this dot product.
    if (Vector3::Dot(indicator.right(), out.relativePos) > 0) out.rot = -out.rot;
    return out;
}
