/*
 * Checks Matrix4x4 against independent calculations: transforms built from position, rotation and
 * scale are compared with the same steps done on vectors and quaternions, and inverses are
 * multiplied back to the identity. Other tests fix the column-major layout, the OpenGL depth range
 * of the projection and the flip of z between a camera's transform and its view matrix. Element
 * access is bounds-checked by row and column.
 */
#include "platform/math/Matrix4x4.h"

#include <gtest/gtest.h>

#include "MathAssertions.h"

namespace {

::testing::AssertionResult NearMatrix(const Matrix4x4& actual, const Matrix4x4& expected,
                                      float tolerance = 1e-5f) {
    // Elements are compared one by one, and the first that differs too much ends the search and is
    // named in the message. A tolerance of 0 asks for equal elements.
    for (int row = 0; row < 4; ++row) {
        for (int col = 0; col < 4; ++col) {
            if (std::fabs(actual(row, col) - expected(row, col)) > tolerance) {
                return ::testing::AssertionFailure()
                       << "element (" << row << ", " << col << ") is " << actual(row, col)
                       << ", expected " << expected(row, col);
            }
        }
    }
    return ::testing::AssertionSuccess();
}

struct Pose {
    Vector3 position;
    Quaternion rotation;
    Vector3 scale;
};

// The poses grow harder: identity, a turn with an offset, uneven scale, and a negative x scale
// that mirrors.
const Pose kPoses[] = {
    {{0, 0, 0}, Quaternion::identity(), {1, 1, 1}},
    {{1, 2, 3}, Quaternion::Euler(0, 90, 0), {1, 1, 1}},
    {{-4, 0.5f, 9}, Quaternion::Euler(30, -45, 10), {2, 3, 0.5f}},
    {{0, -1, 0}, Quaternion::AngleAxis(200, {1, 1, 0}), {-1, 1, 1}},
};

}  // namespace

TEST(Matrix4x4Test, StorageIsColumnMajor) {
    const Matrix4x4 t = Matrix4x4::Translate({7, 8, 9});
    // Element (row, col) is stored at m[col * 4 + row], so the translation in column 3 fills
    // indices 12 to 14.
    EXPECT_EQ(t.m[12], 7.0f);
    EXPECT_EQ(t.m[13], 8.0f);
    EXPECT_EQ(t.m[14], 9.0f);
    EXPECT_EQ(t(0, 3), 7.0f);
    EXPECT_EQ(t.GetPosition(), Vector3(7, 8, 9));
    Matrix4x4 m = Matrix4x4::zero();
    m(1, 2) = 5;
    EXPECT_EQ(m.m[2 * 4 + 1], 5.0f);
    EXPECT_EQ(m.transpose()(2, 1), 5.0f);
    EXPECT_EQ(Matrix4x4(), Matrix4x4::identity());
}

TEST(Matrix4x4Test, TrsMatchesScaleThenRotateThenTranslate) {
    const Vector3 points[] = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {0, 0, 1}, {-2, 3.5f, 1}};
    for (const Pose& pose : kPoses) {
        const Matrix4x4 m = Matrix4x4::TRS(pose.position, pose.rotation, pose.scale);
        for (const Vector3& p : points) {
            // Scale comes first, so it acts along the object's own axes; scaling after the
            // rotation would shear the poses with uneven scale.
            const Vector3 expected = pose.position + pose.rotation * Vector3::Scale(pose.scale, p);
            EXPECT_TRUE(Near(m.MultiplyPoint3x4(p), expected, 1e-5f)) << Show(p);
            EXPECT_TRUE(Near(m.MultiplyPoint(p), expected, 1e-5f)) << Show(p);
            // A direction has no position, so the expected value leaves the translation out.
            EXPECT_TRUE(
                Near(m.MultiplyVector(p), pose.rotation * Vector3::Scale(pose.scale, p), 1e-5f))
                << Show(p);
        }
    }
}

TEST(Matrix4x4Test, ProductAppliesTheRightOperandFirst) {
    const Matrix4x4 a = Matrix4x4::TRS({1, 2, 3}, Quaternion::Euler(0, 90, 0), {2, 2, 2});
    const Matrix4x4 b = Matrix4x4::TRS({-5, 0, 1}, Quaternion::Euler(45, 0, 0), {1, 3, 1});
    const Vector3 p(0.5f, -1, 2);
    EXPECT_TRUE(Near((a * b).MultiplyPoint(p), a.MultiplyPoint(b.MultiplyPoint(p)), 1e-4f));
    EXPECT_TRUE(NearMatrix(a * Matrix4x4::identity(), a, 0));
}

TEST(Matrix4x4Test, InverseUndoesAffineAndProjectiveMatrices) {
    for (const Pose& pose : kPoses) {
        const Matrix4x4 m = Matrix4x4::TRS(pose.position, pose.rotation, pose.scale);
        // The inverse is tried on both sides, and through both the static function and the member.
        EXPECT_TRUE(NearMatrix(m * Matrix4x4::Inverse(m), Matrix4x4::identity()));
        EXPECT_TRUE(NearMatrix(m.inverse() * m, Matrix4x4::identity()));
        EXPECT_TRUE(
            Near(m.inverse().MultiplyPoint3x4(m.MultiplyPoint3x4({1, 2, 3})), {1, 2, 3}, 1e-4f));
    }
    // A projection's bottom row is not (0, 0, 0, 1), so an inverse that assumed an affine matrix
    // would fail here.
    const Matrix4x4 projection = Matrix4x4::Perspective(60, 1.5f, 0.1f, 100);
    EXPECT_TRUE(NearMatrix(projection * projection.inverse(), Matrix4x4::identity(), 1e-4f));
    // A general matrix with no zero entries exercises every cofactor.
    Matrix4x4 g;
    const float values[16] = {2, -1, 0.5f, 3, 1, 4, -2, 0.25f, -3, 1, 5, 2, 0.5f, -0.5f, 1, 6};
    for (int i = 0; i < 16; ++i) g.m[i] = values[i];
    EXPECT_TRUE(NearMatrix(g * g.inverse(), Matrix4x4::identity(), 1e-5f));
    EXPECT_TRUE(NearMatrix(g.inverse() * g, Matrix4x4::identity(), 1e-5f));
}

TEST(Matrix4x4Test, SingularMatrixInvertsToZero) {
    // A zero scale on y flattens space and makes the determinant 0. The inverse is then the zero
    // matrix, so callers get no exception and no infinities.
    EXPECT_EQ(Matrix4x4::Inverse(Matrix4x4::Scale({1, 0, 1})), Matrix4x4::zero());
    EXPECT_EQ(Matrix4x4::zero().inverse(), Matrix4x4::zero());
    EXPECT_EQ(Matrix4x4::Scale({1, 0, 1}).determinant(), 0.0f);
    EXPECT_EQ(Matrix4x4::Scale({2, 3, 4}).determinant(), 24.0f);
}

TEST(Matrix4x4Test, PerspectiveMapsTheFrustumOntoOpenGlClipSpace) {
    const float fov = 60, aspect = 2, zNear = 0.5f, zFar = 50;
    const Matrix4x4 p = Matrix4x4::Perspective(fov, aspect, zNear, zFar);
    // MultiplyPoint divides by w, so these are normalized depths. The camera looks along -z, with
    // the near plane at -1 and the far plane at 1.
    EXPECT_NEAR(p.MultiplyPoint({0, 0, -zNear}).z, -1, 1e-5f);
    EXPECT_NEAR(p.MultiplyPoint({0, 0, -zFar}).z, 1, 1e-4f);
    // The top and right frustum planes at depth 10 land on the NDC edge.
    const float halfHeight = 10 * Mathf::Tan(fov * 0.5f * Mathf::Deg2Rad);
    // The half height is 10 * tan(30 degrees), about 5.77, and the aspect of 2 doubles it for the
    // half width.
    EXPECT_TRUE(Near(p.MultiplyPoint({aspect * halfHeight, halfHeight, -10}).xy(), {1, 1}, 1e-5f));
    EXPECT_TRUE(Near(p.MultiplyPoint({-aspect * halfHeight, 0, -10}).xy(), {-1, 0}, 1e-5f));
}

TEST(Matrix4x4Test, ViewRecipeSeesWhatTheCameraFaces) {
    // Camera at z = -10 facing +z, as a transform would hold it.
    const Matrix4x4 cameraToWorld =
        Matrix4x4::TRS({0, 0, -10}, Quaternion::identity(), Vector3::one());
    // The inverse puts the world origin 10 units in front of the camera at z = 10. The flip turns
    // this into -10, since the projection looks along -z while the camera's transform faces +z.
    const Matrix4x4 view = Matrix4x4::Scale({1, 1, -1}) * cameraToWorld.inverse();
    const Matrix4x4 clip = Matrix4x4::Perspective(60, 1, 0.1f, 100) * view;
    const Vector3 ahead = clip.MultiplyPoint({0, 0, 0});
    EXPECT_NEAR(ahead.x, 0, 1e-5f);
    EXPECT_GT(ahead.z, -1);
    EXPECT_LT(ahead.z, 1);
    // Right in the world stays right on screen (no mirror from the handedness flip).
    EXPECT_GT(clip.MultiplyPoint({1, 0, 0}).x, 0);
    EXPECT_GT(clip.MultiplyPoint({0, 1, 0}).y, 0);
    // Behind the camera: clip w turns negative, so it is culled.
    const Vector3 behind(0, 0, -20);
    // This is the bottom row times the point with w = 1, taken before any division. World z = -20
    // becomes -10 relative to the camera and 10 after the flip, which gives w = -10.
    EXPECT_LT(clip(3, 0) * behind.x + clip(3, 1) * behind.y + clip(3, 2) * behind.z + clip(3, 3),
              0);
}

TEST(Matrix4x4Test, LookAtPlacesAnObjectFacingTheTarget) {
    const Vector3 from(1, 2, 3), to(4, 2, -1);
    const Matrix4x4 m = Matrix4x4::LookAt(from, to);
    EXPECT_EQ(m.GetPosition(), from);
    // The matrix maps local +z onto the direction to the target, here (0.6, 0, -0.8), so it places
    // an object and is not a view matrix.
    EXPECT_TRUE(Near(m.MultiplyVector(Vector3::forward()), (to - from).normalized()));
    // A level right axis means the object has no roll.
    EXPECT_NEAR(m.MultiplyVector(Vector3::right()).y, 0, 1e-6f);
}

TEST(Matrix4x4Test, ElementAccessRejectsIndicesOutsideTheMatrix) {
    Matrix4x4 m;
    // Row 4 of column 0 would be flat index 4, still inside the 16 elements, so the row and column
    // need separate checks.
    EXPECT_THROW(m(4, 0), std::out_of_range);
    EXPECT_THROW(m(0, -1), std::out_of_range);
    try {
        // The cast selects the const overload, which must make the same check. FAIL is reached
        // only if nothing was thrown.
        static_cast<void>(static_cast<const Matrix4x4&>(m)(2, 7));
        FAIL() << "(2, 7) accepted";
    } catch (const std::out_of_range& error) {
        EXPECT_NE(std::string(error.what()).find("(2, 7)"), std::string::npos) << error.what();
    }
}
