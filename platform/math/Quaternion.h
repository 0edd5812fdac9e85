#pragma once
// Quaternion: a rotation. Composition reads right to left: (a * b) applies b first,
// then a; q * v rotates the vector v. Euler angles are degrees applied about z, then x,
// then y (roll, pitch, yaw), so Euler(x, y, z) == yaw * pitch * roll. Rotations are
// expected to be unit length; the builders here always return unit quaternions.
#include "platform/math/Vector3.h"

struct Quaternion {
    float x = 0, y = 0, z = 0, w = 1;

    constexpr Quaternion() = default;
    constexpr Quaternion(float x, float y, float z, float w) : x(x), y(y), z(z), w(w) {}

    static constexpr Quaternion identity() { return {0, 0, 0, 1}; }
    // Rotation by z degrees about z, then x about x, then y about y.
    static Quaternion Euler(float x, float y, float z);
    static Quaternion Euler(Vector3 degrees) { return Euler(degrees.x, degrees.y, degrees.z); }
    // The Euler angles that rebuild this rotation, each in [0, 360); x is the pitch,
    // within [0, 90] or [270, 360).
    Vector3 eulerAngles() const;
    // Rotation of angleDeg about axis (any length; a zero axis gives identity).
    static Quaternion AngleAxis(float angleDeg, Vector3 axis);
    // Rotation whose forward is `forward` and whose up is as close to `up` as possible.
    // A zero forward gives identity; a forward parallel to up turns the shortest way.
    static Quaternion LookRotation(Vector3 forward, Vector3 up = Vector3::up());
    // Angle in degrees between two rotations, in [0, 180].
    static float Angle(Quaternion a, Quaternion b);
    // Spherical interpolation the short way round; t clamped to [0, 1].
    static Quaternion Slerp(Quaternion a, Quaternion b, float t);
    static Quaternion SlerpUnclamped(Quaternion a, Quaternion b, float t);
    // Normalized linear interpolation the short way round; t clamped to [0, 1].
    static Quaternion Lerp(Quaternion a, Quaternion b, float t);
    static Quaternion LerpUnclamped(Quaternion a, Quaternion b, float t);
    // Turns from toward to by at most maxDegreesDelta, never past it.
    static Quaternion RotateTowards(Quaternion from, Quaternion to, float maxDegreesDelta);
    // The opposite rotation (works for non-unit quaternions too).
    static Quaternion Inverse(Quaternion q);
    // The shortest rotation that turns direction from onto direction to.
    static Quaternion FromToRotation(Vector3 from, Vector3 to);
    static constexpr float Dot(Quaternion a, Quaternion b) {
        return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w;
    }
    // Unit length copy; a zero quaternion gives identity.
    Quaternion normalized() const;

    // b first, then this.
    constexpr Quaternion operator*(Quaternion b) const {
        return {w * b.x + x * b.w + y * b.z - z * b.y, w * b.y + y * b.w + z * b.x - x * b.z,
                w * b.z + z * b.w + x * b.y - y * b.x, w * b.w - x * b.x - y * b.y - z * b.z};
    }
    // v rotated by this rotation.
    constexpr Vector3 operator*(Vector3 v) const {
        // v + 2w(q x v) + 2 q x (q x v), the expanded form of q v q*.
        const Vector3 q(x, y, z);
        const Vector3 t = Vector3::Cross(q, v) * 2.0f;
        return v + t * w + Vector3::Cross(q, t);
    }
    // Same rotation within float noise (Dot above 1 - 1e-6); q and -q compare unequal.
    constexpr bool operator==(Quaternion b) const { return Dot(*this, b) > 1.0f - 1e-6f; }
    constexpr bool operator!=(Quaternion b) const { return !(*this == b); }
};
