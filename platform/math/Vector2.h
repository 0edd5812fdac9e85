/*
 * Float arithmetic on an x/y pair that is passed and returned by value, so only the compound
 * assignments change an existing vector. Lengths, distances and angles all build on sqrMagnitude,
 * which needs no square root and so suits comparing lengths. The clamped interpolation limits t
 * and then hands over to the unclamped one.
 */
#pragma once
// Vector2: a 2D point or direction (UI positions, joystick input, circle samples).
#include "platform/math/Mathf.h"

struct Vector2 {
    float x = 0, y = 0;

    constexpr Vector2() = default;
    constexpr Vector2(float x, float y) : x(x), y(y) {}

    static constexpr Vector2 zero() { return {0, 0}; }
    static constexpr Vector2 one() { return {1, 1}; }
    static constexpr Vector2 up() { return {0, 1}; }
    static constexpr Vector2 down() { return {0, -1}; }
    static constexpr Vector2 right() { return {1, 0}; }
    static constexpr Vector2 left() { return {-1, 0}; }

    float magnitude() const { return Mathf::Sqrt(sqrMagnitude()); }
    constexpr float sqrMagnitude() const { return x * x + y * y; }
    // Unit length copy; a (near) zero vector stays zero.
    Vector2 normalized() const {
        const float m = magnitude();
        // The threshold keeps the division away from tiny lengths: (3, 4) has m = 5 and gives
        // (0.6, 0.8), while (0.000001, 0) gives zero.
        return m > 1e-5f ? Vector2(x / m, y / m) : zero();
    }

    static constexpr float Dot(Vector2 a, Vector2 b) { return a.x * b.x + a.y * b.y; }
    static float Distance(Vector2 a, Vector2 b) { return (a - b).magnitude(); }
    static Vector2 Lerp(Vector2 a, Vector2 b, float t) {
        return LerpUnclamped(a, b, Mathf::Clamp01(t));
    }
    static constexpr Vector2 LerpUnclamped(Vector2 a, Vector2 b, float t) {
        // A t outside [0, 1] extrapolates: from x = 2 to x = 4, t = 1.5 gives 5, where Lerp stops
        // at 4.
        return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t};
    }
    // Unsigned angle between the directions in degrees, in [0, 180]; 0 if either is zero.
    static float Angle(Vector2 from, Vector2 to) {
        const float denominator = Mathf::Sqrt(from.sqrMagnitude() * to.sqrMagnitude());
        if (denominator < 1e-15f) return 0.0f;
        // Rounding can push the quotient just past 1 for parallel vectors, and arc cosine is
        // undefined there.
        const float cosine = Mathf::Clamp(Dot(from, to) / denominator, -1.0f, 1.0f);
        return Mathf::Acos(cosine) * Mathf::Rad2Deg;
    }

    constexpr Vector2 operator+(Vector2 o) const { return {x + o.x, y + o.y}; }
    constexpr Vector2 operator-(Vector2 o) const { return {x - o.x, y - o.y}; }
    constexpr Vector2 operator*(float s) const { return {x * s, y * s}; }
    constexpr Vector2 operator/(float s) const { return {x / s, y / s}; }
    constexpr Vector2 operator-() const { return {-x, -y}; }
    // Exact comparison; use Approximately or a distance for computed values.
    constexpr bool operator==(Vector2 o) const { return x == o.x && y == o.y; }
    // As the negation of ==, this is true for a vector with a NaN component compared with itself.
    constexpr bool operator!=(Vector2 o) const { return !(*this == o); }
    constexpr Vector2& operator+=(Vector2 o) { return *this = *this + o; }
    constexpr Vector2& operator-=(Vector2 o) { return *this = *this - o; }
    constexpr Vector2& operator*=(float s) { return *this = *this * s; }
    constexpr Vector2& operator/=(float s) { return *this = *this / s; }
};

constexpr Vector2 operator*(float s, Vector2 v) {
    return v * s;
}
