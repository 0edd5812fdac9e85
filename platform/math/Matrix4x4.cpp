/*
 * Builds, combines, inverts and applies 4x4 float matrices. Elements lie column by column, so
 * m[12] to m[14] hold the translation, and vectors are treated as columns: in a * b, b acts first.
 * LookAt is built on TRS, and MultiplyPoint on MultiplyPoint3x4, which in turn uses
 * MultiplyVector.
 */
#include "platform/math/Matrix4x4.h"

#include <stdexcept>
#include <string>

Matrix4x4 Matrix4x4::zero() {
    Matrix4x4 result;
    for (float& element : result.m) element = 0.0f;
    return result;
}

Matrix4x4 Matrix4x4::TRS(Vector3 position, Quaternion rotation, Vector3 scale) {
    // The formulas below hold only for a unit quaternion; another length would distort the axes.
    const Quaternion q = rotation.normalized();
    const float xx = q.x * q.x, yy = q.y * q.y, zz = q.z * q.z;
    const float xy = q.x * q.y, xz = q.x * q.z, yz = q.y * q.z;
    const float wx = q.w * q.x, wy = q.w * q.y, wz = q.w * q.z;
    Matrix4x4 r;
    // Each column is a rotated axis times its scale. For 90 degrees about y, yy and wy are 0.5, so
    // with scale.x 3 the first column is (0, 0, -3).
    r.m[0] = (1.0f - 2.0f * (yy + zz)) * scale.x;
    r.m[1] = 2.0f * (xy + wz) * scale.x;
    r.m[2] = 2.0f * (xz - wy) * scale.x;
    r.m[3] = 0.0f;
    r.m[4] = 2.0f * (xy - wz) * scale.y;
    r.m[5] = (1.0f - 2.0f * (xx + zz)) * scale.y;
    r.m[6] = 2.0f * (yz + wx) * scale.y;
    r.m[7] = 0.0f;
    r.m[8] = 2.0f * (xz + wy) * scale.z;
    r.m[9] = 2.0f * (yz - wx) * scale.z;
    r.m[10] = (1.0f - 2.0f * (xx + yy)) * scale.z;
    r.m[11] = 0.0f;
    r.m[12] = position.x;
    r.m[13] = position.y;
    r.m[14] = position.z;
    r.m[15] = 1.0f;
    return r;
}

Matrix4x4 Matrix4x4::Perspective(float fovYDeg, float aspect, float zNear, float zFar) {
    // Cotangent of half the vertical angle: 90 degrees gives 1, and an aspect of 2 then halves x.
    const float f = 1.0f / Mathf::Tan(fovYDeg * Mathf::Deg2Rad * 0.5f);
    Matrix4x4 p = zero();
    p(0, 0) = f / aspect;
    p(1, 1) = f;
    // Maps view depth, looking along -z, to -1 at zNear and 1 at zFar. With planes 1 and 3 the two
    // terms are -2 and -3: z = -3 gives 6 - 3 = 3, divided by w = 3 is 1.
    p(2, 2) = (zFar + zNear) / (zNear - zFar);
    p(2, 3) = 2.0f * zFar * zNear / (zNear - zFar);
    p(3, 2) = -1.0f;
    return p;
}

Matrix4x4 Matrix4x4::LookAt(Vector3 from, Vector3 to, Vector3 up) {
    // The result is the pose of an object standing at from, not a world-to-camera matrix; that
    // would be its inverse.
    return TRS(from, Quaternion::LookRotation(to - from, up), Vector3::one());
}

Matrix4x4 Matrix4x4::Inverse(const Matrix4x4& matrix) {
    // Cofactors from 2x2 minors of the top two rows (s) and bottom two rows (c); double
    // keeps the cancellation error of near-singular matrices down.
    auto a = [&matrix](int row, int col) { return static_cast<double>(matrix(row, col)); };
    // The numbering pairs columns alike in s and c: 0 is columns 0 and 1, then 0-2, 0-3, 1-2, 1-3,
    // and 5 is columns 2 and 3.
    const double s0 = a(0, 0) * a(1, 1) - a(1, 0) * a(0, 1);
    const double s1 = a(0, 0) * a(1, 2) - a(1, 0) * a(0, 2);
    const double s2 = a(0, 0) * a(1, 3) - a(1, 0) * a(0, 3);
    const double s3 = a(0, 1) * a(1, 2) - a(1, 1) * a(0, 2);
    const double s4 = a(0, 1) * a(1, 3) - a(1, 1) * a(0, 3);
    const double s5 = a(0, 2) * a(1, 3) - a(1, 2) * a(0, 3);
    const double c5 = a(2, 2) * a(3, 3) - a(3, 2) * a(2, 3);
    const double c4 = a(2, 1) * a(3, 3) - a(3, 1) * a(2, 3);
    const double c3 = a(2, 1) * a(3, 2) - a(3, 1) * a(2, 2);
    const double c2 = a(2, 0) * a(3, 3) - a(3, 0) * a(2, 3);
    const double c1 = a(2, 0) * a(3, 2) - a(3, 0) * a(2, 2);
    const double c0 = a(2, 0) * a(3, 1) - a(3, 0) * a(2, 1);
    // Each top minor meets the bottom minor of the other two columns, hence s0 with c5. For a
    // diagonal of 2, 3, 4, 1, s0 is 6, c5 is 4 and the rest vanish, giving 24.
    const double det = s0 * c5 - s1 * c4 + s2 * c3 + s3 * c2 - s4 * c1 + s5 * c0;
    // A zero matrix signals that no inverse exists, which also covers NaN or infinite input that
    // spoils the determinant. The zero test is exact, so nearly singular matrices are still
    // inverted.
    if (det == 0.0 || !std::isfinite(det)) return zero();
    const double d = 1.0 / det;
    // Transposed cofactors over the determinant: the first two columns draw on the c minors, the
    // last two on the s minors. In the diagonal example the first element is 3 * 4 / 24 = 0.5.
    const double inv[4][4] = {
        {(a(1, 1) * c5 - a(1, 2) * c4 + a(1, 3) * c3) * d,
         (-a(0, 1) * c5 + a(0, 2) * c4 - a(0, 3) * c3) * d,
         (a(3, 1) * s5 - a(3, 2) * s4 + a(3, 3) * s3) * d,
         (-a(2, 1) * s5 + a(2, 2) * s4 - a(2, 3) * s3) * d},
        {(-a(1, 0) * c5 + a(1, 2) * c2 - a(1, 3) * c1) * d,
         (a(0, 0) * c5 - a(0, 2) * c2 + a(0, 3) * c1) * d,
         (-a(3, 0) * s5 + a(3, 2) * s2 - a(3, 3) * s1) * d,
         (a(2, 0) * s5 - a(2, 2) * s2 + a(2, 3) * s1) * d},
        {(a(1, 0) * c4 - a(1, 1) * c2 + a(1, 3) * c0) * d,
         (-a(0, 0) * c4 + a(0, 1) * c2 - a(0, 3) * c0) * d,
         (a(3, 0) * s4 - a(3, 1) * s2 + a(3, 3) * s0) * d,
         (-a(2, 0) * s4 + a(2, 1) * s2 - a(2, 3) * s0) * d},
        {(-a(1, 0) * c3 + a(1, 1) * c1 - a(1, 2) * c0) * d,
         (a(0, 0) * c3 - a(0, 1) * c1 + a(0, 2) * c0) * d,
         (-a(3, 0) * s3 + a(3, 1) * s1 - a(3, 2) * s0) * d,
         (a(2, 0) * s3 - a(2, 1) * s1 + a(2, 2) * s0) * d},
    };
    Matrix4x4 result;
    for (int row = 0; row < 4; ++row) {
        for (int col = 0; col < 4; ++col) result(row, col) = static_cast<float>(inv[row][col]);
    }
    return result;
}

Matrix4x4 Matrix4x4::transpose() const {
    Matrix4x4 result;
    for (int row = 0; row < 4; ++row) {
        for (int col = 0; col < 4; ++col) result(row, col) = (*this)(col, row);
    }
    return result;
}

float Matrix4x4::determinant() const {
    const Matrix4x4& a = *this;
    // Same expansion as in Inverse but in float, so the value can differ slightly from the one
    // Inverse tests.
    const float s0 = a(0, 0) * a(1, 1) - a(1, 0) * a(0, 1);
    const float s1 = a(0, 0) * a(1, 2) - a(1, 0) * a(0, 2);
    const float s2 = a(0, 0) * a(1, 3) - a(1, 0) * a(0, 3);
    const float s3 = a(0, 1) * a(1, 2) - a(1, 1) * a(0, 2);
    const float s4 = a(0, 1) * a(1, 3) - a(1, 1) * a(0, 3);
    const float s5 = a(0, 2) * a(1, 3) - a(1, 2) * a(0, 3);
    const float c5 = a(2, 2) * a(3, 3) - a(3, 2) * a(2, 3);
    const float c4 = a(2, 1) * a(3, 3) - a(3, 1) * a(2, 3);
    const float c3 = a(2, 1) * a(3, 2) - a(3, 1) * a(2, 2);
    const float c2 = a(2, 0) * a(3, 3) - a(3, 0) * a(2, 3);
    const float c1 = a(2, 0) * a(3, 2) - a(3, 0) * a(2, 2);
    const float c0 = a(2, 0) * a(3, 1) - a(3, 0) * a(2, 1);
    return s0 * c5 - s1 * c4 + s2 * c3 + s3 * c2 - s4 * c1 + s5 * c0;
}

Matrix4x4 Matrix4x4::operator*(const Matrix4x4& b) const {
    Matrix4x4 result;
    for (int row = 0; row < 4; ++row) {
        for (int col = 0; col < 4; ++col) {
            float sum = 0.0f;
            for (int k = 0; k < 4; ++k) sum += (*this)(row, k) * b(k, col);
            result(row, col) = sum;
        }
    }
    return result;
}

Vector3 Matrix4x4::MultiplyPoint(Vector3 p) const {
    const Vector3 affine = MultiplyPoint3x4(p);
    // The bottom row gives w: 1 for a TRS matrix, -z for a Perspective one, where the division
    // makes distant things smaller.
    const float w = m[3] * p.x + m[7] * p.y + m[11] * p.z + m[15];
    return affine / w;
}

Vector3 Matrix4x4::MultiplyPoint3x4(Vector3 p) const {
    // Ignores the bottom row, so it suits matrices whose last row is 0, 0, 0, 1.
    return MultiplyVector(p) + GetPosition();
}

Vector3 Matrix4x4::MultiplyVector(Vector3 v) const {
    // Leaves out the translation, as directions need, but scale still changes the length.
    return {m[0] * v.x + m[4] * v.y + m[8] * v.z, m[1] * v.x + m[5] * v.y + m[9] * v.z,
            m[2] * v.x + m[6] * v.y + m[10] * v.z};
}

bool Matrix4x4::operator==(const Matrix4x4& b) const {
    for (int i = 0; i < 16; ++i) {
        // Exact comparison without tolerance: a matrix holding NaN does not even equal itself.
        if (m[i] != b.m[i]) return false;
    }
    return true;
}

int Matrix4x4::Index(int row, int col) {
    // Both indices are checked because a bad pair could still land inside the array: (4, 0) would
    // give 4, the place of (0, 1).
    if (row < 0 || row > 3 || col < 0 || col > 3) {
        throw std::out_of_range("Matrix4x4 element (" + std::to_string(row) + ", " +
                                std::to_string(col) + ") is outside 0..3");
    }
    return col * 4 + row;
}
