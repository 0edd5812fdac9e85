#pragma once
// Vector3: a 3D point, direction or scale.
//
// Space conventions of the whole math layer: left-handed, x right, y up, z forward.
// Angles are degrees in every public call (Mathf's Sin/Cos family excepted). A positive
// rotation about an axis turns clockwise when looking along the axis, so a positive yaw
// turns forward toward right and a positive pitch (about x) tilts forward downward.
// Vector equality is exact; compare computed values with a tolerance.
#include <stdexcept>
#include <string>

#include "platform/math/Mathf.h"
#include "platform/math/Vector2.h"

struct Vector3 {
    float x = 0, y = 0, z = 0;

    constexpr Vector3() = default;
    constexpr Vector3(float x, float y, float z) : x(x), y(y), z(z) {}

    static constexpr Vector3 zero() { return {0, 0, 0}; }
    static constexpr Vector3 one() { return {1, 1, 1}; }
    static constexpr Vector3 up() { return {0, 1, 0}; }
    static constexpr Vector3 down() { return {0, -1, 0}; }
    static constexpr Vector3 forward() { return {0, 0, 1}; }
    static constexpr Vector3 back() { return {0, 0, -1}; }
    static constexpr Vector3 right() { return {1, 0, 0}; }
    static constexpr Vector3 left() { return {-1, 0, 0}; }

    // Component 0, 1 or 2 (x, y, z); any other index throws std::out_of_range.
    float& operator[](int index) {
        switch (index) {
            case 0:
                return x;
            case 1:
                return y;
            case 2:
                return z;
        }
        ThrowBadIndex(index);
    }
    float operator[](int index) const { return const_cast<Vector3&>(*this)[index]; }

    float magnitude() const { return Mathf::Sqrt(sqrMagnitude()); }
    constexpr float sqrMagnitude() const { return x * x + y * y + z * z; }
    // Unit length copy; a (near) zero vector stays zero.
    Vector3 normalized() const {
        const float m = magnitude();
        return m > 1e-5f ? *this / m : zero();
    }
    // Normalizes in place, with normalized()'s zero rule.
    void Normalize() { *this = normalized(); }
    // The x and y components (drops z).
    constexpr Vector2 xy() const { return {x, y}; }

    static constexpr float Dot(Vector3 a, Vector3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
    // The usual formula: Cross(right, up) == forward.
    static constexpr Vector3 Cross(Vector3 a, Vector3 b) {
        return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
    }
    static float Distance(Vector3 a, Vector3 b) { return (a - b).magnitude(); }
    static Vector3 Lerp(Vector3 a, Vector3 b, float t) {
        return LerpUnclamped(a, b, Mathf::Clamp01(t));
    }
    static constexpr Vector3 LerpUnclamped(Vector3 a, Vector3 b, float t) {
        return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t};
    }
    // Steps current toward target by at most maxDistanceDelta, never past it.
    static Vector3 MoveTowards(Vector3 current, Vector3 target, float maxDistanceDelta) {
        const Vector3 toTarget = target - current;
        const float sqrDistance = toTarget.sqrMagnitude();
        if (sqrDistance == 0.0f ||
            (maxDistanceDelta >= 0.0f && sqrDistance <= maxDistanceDelta * maxDistanceDelta)) {
            return target;
        }
        return current + toTarget / Mathf::Sqrt(sqrDistance) * maxDistanceDelta;
    }
    // Unsigned angle between the directions in degrees, in [0, 180]; 0 if either is zero.
    static float Angle(Vector3 from, Vector3 to) {
        const float denominator = Mathf::Sqrt(from.sqrMagnitude() * to.sqrMagnitude());
        if (denominator < 1e-15f) return 0.0f;
        const float cosine = Mathf::Clamp(Dot(from, to) / denominator, -1.0f, 1.0f);
        return Mathf::Acos(cosine) * Mathf::Rad2Deg;
    }
    // Angle(from, to), negative when the turn is counter-clockwise seen along axis.
    static float SignedAngle(Vector3 from, Vector3 to, Vector3 axis) {
        return Angle(from, to) * Mathf::Sign(Dot(axis, Cross(from, to)));
    }
    // The part of v along onNormal (any length); zero for a zero normal.
    static Vector3 Project(Vector3 v, Vector3 onNormal) {
        const float sqrLength = onNormal.sqrMagnitude();
        if (sqrLength < 1e-15f) return zero();
        return onNormal * (Dot(v, onNormal) / sqrLength);
    }
    // v with its part along planeNormal removed.
    static Vector3 ProjectOnPlane(Vector3 v, Vector3 planeNormal) {
        return v - Project(v, planeNormal);
    }
    // Component-wise product.
    static constexpr Vector3 Scale(Vector3 a, Vector3 b) {
        return {a.x * b.x, a.y * b.y, a.z * b.z};
    }
    static constexpr Vector3 Min(Vector3 a, Vector3 b) {
        return {a.x < b.x ? a.x : b.x, a.y < b.y ? a.y : b.y, a.z < b.z ? a.z : b.z};
    }
    static constexpr Vector3 Max(Vector3 a, Vector3 b) {
        return {a.x > b.x ? a.x : b.x, a.y > b.y ? a.y : b.y, a.z > b.z ? a.z : b.z};
    }
    // v shortened to at most maxLength, direction kept.
    static Vector3 ClampMagnitude(Vector3 v, float maxLength) {
        const float sqrLength = v.sqrMagnitude();
        if (sqrLength <= maxLength * maxLength) return v;
        return v / Mathf::Sqrt(sqrLength) * maxLength;
    }
    // inDirection mirrored off a surface with unit normal inNormal.
    static constexpr Vector3 Reflect(Vector3 inDirection, Vector3 inNormal) {
        return inDirection - inNormal * (2.0f * Dot(inNormal, inDirection));
    }

    constexpr Vector3 operator+(Vector3 o) const { return {x + o.x, y + o.y, z + o.z}; }
    constexpr Vector3 operator-(Vector3 o) const { return {x - o.x, y - o.y, z - o.z}; }
    constexpr Vector3 operator*(float s) const { return {x * s, y * s, z * s}; }
    constexpr Vector3 operator/(float s) const { return {x / s, y / s, z / s}; }
    constexpr Vector3 operator-() const { return {-x, -y, -z}; }
    // Exact comparison; use a distance for computed values.
    constexpr bool operator==(Vector3 o) const { return x == o.x && y == o.y && z == o.z; }
    constexpr bool operator!=(Vector3 o) const { return !(*this == o); }
    constexpr Vector3& operator+=(Vector3 o) { return *this = *this + o; }
    constexpr Vector3& operator-=(Vector3 o) { return *this = *this - o; }
    constexpr Vector3& operator*=(float s) { return *this = *this * s; }
    constexpr Vector3& operator/=(float s) { return *this = *this / s; }

private:
    [[noreturn]] static void ThrowBadIndex(int index) {
        throw std::out_of_range("Vector3 index " + std::to_string(index) + " is outside 0..2");
    }
};

constexpr Vector3 operator*(float s, Vector3 v) {
    return v * s;
}
