#pragma once
// Matrix4x4: a 4x4 float matrix acting on column vectors, stored column-major (m[16]
// feeds glUniformMatrix4fv untransposed). Element (row, col) is m[col * 4 + row].
// Perspective follows OpenGL: the view space it expects looks down -z, so a camera's
// view matrix is Scale({1, 1, -1}) * Inverse(cameraToWorld) in our +z-forward world.
#include "platform/math/Quaternion.h"
#include "platform/math/Vector3.h"

struct Matrix4x4 {
    float m[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};

    static Matrix4x4 identity() { return {}; }
    static Matrix4x4 zero();
    // Scale first, then rotate, then translate: the local-to-parent matrix of a transform.
    static Matrix4x4 TRS(Vector3 position, Quaternion rotation, Vector3 scale);
    static Matrix4x4 Translate(Vector3 offset) {
        return TRS(offset, Quaternion::identity(), Vector3::one());
    }
    static Matrix4x4 Rotate(Quaternion rotation) {
        return TRS(Vector3::zero(), rotation, Vector3::one());
    }
    static Matrix4x4 Scale(Vector3 scale) {
        return TRS(Vector3::zero(), Quaternion::identity(), scale);
    }
    // OpenGL projection: vertical field of view in degrees; near maps to clip z -1, far
    // to +1. Needs near > 0, far != near and aspect != 0 (otherwise infinities result).
    static Matrix4x4 Perspective(float fovYDeg, float aspect, float zNear, float zFar);
    // Object-to-world matrix of something at `from` facing `to` (not a view matrix).
    static Matrix4x4 LookAt(Vector3 from, Vector3 to, Vector3 up = Vector3::up());
    // General inverse; the zero matrix when m is singular.
    static Matrix4x4 Inverse(const Matrix4x4& matrix);
    Matrix4x4 inverse() const { return Inverse(*this); }
    Matrix4x4 transpose() const;
    float determinant() const;

    // Element at (row, col), both 0..3; any other index throws std::out_of_range.
    float& operator()(int row, int col) { return m[Index(row, col)]; }
    float operator()(int row, int col) const { return m[Index(row, col)]; }
    // The translation column.
    Vector3 GetPosition() const { return {m[12], m[13], m[14]}; }

    // this * b: applies b first, then this.
    Matrix4x4 operator*(const Matrix4x4& b) const;
    // Full projective transform of a point, divided by the resulting w.
    Vector3 MultiplyPoint(Vector3 point) const;
    // Affine transform of a point (ignores the bottom row; faster for TRS matrices).
    Vector3 MultiplyPoint3x4(Vector3 point) const;
    // Direction transform: the upper 3x3 only, no translation.
    Vector3 MultiplyVector(Vector3 vector) const;
    // Exact comparison of all sixteen elements.
    bool operator==(const Matrix4x4& b) const;
    bool operator!=(const Matrix4x4& b) const { return !(*this == b); }

private:
    static int Index(int row, int col);
};
