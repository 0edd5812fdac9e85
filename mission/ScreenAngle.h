#pragma once
// ScreenAngle: how far, in degrees, an on-screen arrow turns to point from a reference
// position to a source position, as the target and hit-direction arrows measure it. The
// arrow's own object supplies the orientation: the angle is that between the look
// rotation along (source - reference) and the object's local rotation, negative when the
// source lies to the object's right.
#include "platform/math/Quaternion.h"
#include "platform/math/Vector3.h"

class Transform;

struct ScreenAngle {
    Vector3 relativePos;
    Quaternion rotation;
    float rot = 0;

    static ScreenAngle Measure(Vector3 source, Vector3 reference, const Transform& indicator);
};
