/*
 * Checks 3D vector operations against results worked out by hand. Comparison is exact where the
 * inputs lead to representable floats, and uses Near or a tolerance where roots, divisions or
 * trigonometry round. The signed angle is also checked against Quaternion::AngleAxis, so both must
 * agree on which way a positive angle turns. Index access is tested for its failure path as well
 * as its values.
 */
#include "platform/math/Vector3.h"

#include <gtest/gtest.h>

#include "MathAssertions.h"
#include "platform/math/Quaternion.h"

TEST(Vector3Test, CrossFollowsTheUsualRuleOnTheEngineAxes) {
    EXPECT_EQ(Vector3::Cross(Vector3::right(), Vector3::up()), Vector3::forward());
    EXPECT_EQ(Vector3::Cross(Vector3::up(), Vector3::forward()), Vector3::right());
    EXPECT_EQ(Vector3::Cross(Vector3::forward(), Vector3::right()), Vector3::up());
    // Swapping the operands flips the sign, so an implementation with the wrong order would give
    // forward here.
    EXPECT_EQ(Vector3::Cross(Vector3::up(), Vector3::right()), Vector3::back());
    const Vector3 a(1, 2, 3), b(-4, 0.5f, 2);
    // The cross product is (2.5, -14, 8.5); its dot with a is 2.5 - 28 + 25.5, exactly 0, because
    // every term is representable.
    EXPECT_EQ(Vector3::Dot(Vector3::Cross(a, b), a), 0.0f);
    EXPECT_TRUE(Near(Vector3::Cross(b, a), -Vector3::Cross(a, b)));
}

TEST(Vector3Test, NormalizedHasUnitLengthAndZeroStaysZero) {
    EXPECT_TRUE(Near(Vector3(3, 0, 4).normalized(), {0.6f, 0, 0.8f}));
    EXPECT_NEAR(Vector3(-2, 7, 1).normalized().magnitude(), 1.0f, 1e-6f);
    EXPECT_EQ(Vector3::zero().normalized(), Vector3::zero());
    // A length of 1e-7 is treated as zero instead of being scaled up to a unit vector.
    EXPECT_EQ(Vector3(1e-7f, 0, 0).normalized(), Vector3::zero());
    Vector3 v(0, -5, 0);
    v.Normalize();
    EXPECT_EQ(v, Vector3::down());
    EXPECT_EQ(Vector3(3, 4, 12).magnitude(), 13.0f);
    EXPECT_EQ(Vector3(3, 4, 12).sqrMagnitude(), 169.0f);
}

struct VectorAngleCase {
    Vector3 from, to;
    float expected;
};

TEST(Vector3Test, AngleIsUnsignedDegrees) {
    const VectorAngleCase cases[] = {
        {Vector3::right(), Vector3::up(), 90},
        {Vector3::right(), Vector3::left(), 180},
        {Vector3::right(), Vector3::right(), 0},
        {{1, 1, 0}, Vector3::right(), 45},
        {{5, 0, 0}, {0, 0, -0.1f}, 90},
        {Vector3::zero(), Vector3::up(), 0},
        {{1, 2, 3}, {2, 4, 6}, 0},
        {{1, 0, 1}, {-1, 0, -1}, 180},
    };
    for (const auto& c : cases) {
        // Near 0 and 180 degrees a cosine barely changes with its angle, so a cosine off by 6e-8
        // moves the angle by about 0.02 degrees; hence the wide tolerance.
        EXPECT_NEAR(Vector3::Angle(c.from, c.to), c.expected, 2e-2f)
            << Show(c.from) << " to " << Show(c.to);
    }
}

TEST(Vector3Test, SignedAngleSignMatchesRotationAboutTheAxis) {
    EXPECT_NEAR(Vector3::SignedAngle(Vector3::forward(), Vector3::right(), Vector3::up()), 90,
                1e-4f);
    EXPECT_NEAR(Vector3::SignedAngle(Vector3::forward(), Vector3::left(), Vector3::up()), -90,
                1e-4f);
    // Same two vectors as the first check; only the axis is reversed, and that alone must flip the
    // sign.
    EXPECT_NEAR(Vector3::SignedAngle(Vector3::forward(), Vector3::right(), Vector3::down()), -90,
                1e-4f);
    // Rotating `from` by the signed angle about the axis must land on `to`.
    const Vector3 from(1, 0, 2), to(-3, 0, 1), axis = Vector3::up();
    const float angle = Vector3::SignedAngle(from, to, axis);
    // Rotation keeps length, and these vectors have lengths of about 2.24 and 3.16, so both are
    // normalized before comparing.
    EXPECT_TRUE(
        Near(Quaternion::AngleAxis(angle, axis) * from.normalized(), to.normalized(), 1e-5f));
}

TEST(Vector3Test, ProjectionsSplitAVectorIntoParallelAndPlanarParts) {
    const Vector3 v(3, 4, 5);
    EXPECT_TRUE(Near(Vector3::Project(v, {0, 2, 0}), {0, 4, 0}));
    EXPECT_TRUE(Near(Vector3::ProjectOnPlane(v, {0, 2, 0}), {3, 0, 5}));
    // The dot product is 7 and the squared length of the target is 2, so the target is scaled by
    // 3.5.
    EXPECT_TRUE(Near(Vector3::Project(v, {1, 1, 0}), {3.5f, 3.5f, 0}));
    EXPECT_EQ(Vector3::Project(v, Vector3::zero()), Vector3::zero());
    // With no direction to remove, the whole vector stays in the planar part, so the two parts
    // still add up to v.
    EXPECT_EQ(Vector3::ProjectOnPlane(v, Vector3::zero()), v);
}

TEST(Vector3Test, MoveTowardsAndClampMagnitudeLimitLength) {
    EXPECT_TRUE(Near(Vector3::MoveTowards({0, 0, 0}, {10, 0, 0}, 3), {3, 0, 0}));
    // The target is only about 1.41 away, so a step of 5 must stop on it instead of overshooting.
    EXPECT_EQ(Vector3::MoveTowards({0, 0, 0}, {1, 1, 0}, 5), Vector3(1, 1, 0));
    EXPECT_EQ(Vector3::MoveTowards({2, 2, 2}, {2, 2, 2}, 1), Vector3(2, 2, 2));
    EXPECT_TRUE(Near(Vector3::MoveTowards({0, 0, 0}, {0, 0, 4}, -1), {0, 0, -1}));  // backs off
    // The length 5 is cut to 2.5, which halves each component.
    EXPECT_TRUE(Near(Vector3::ClampMagnitude({3, 4, 0}, 2.5f), {1.5f, 2, 0}));
    EXPECT_EQ(Vector3::ClampMagnitude({1, 1, 0}, 5), Vector3(1, 1, 0));
}

TEST(Vector3Test, LerpClampsAndUnclampedExtrapolates) {
    const Vector3 a(0, 0, 0), b(2, 4, -6);
    EXPECT_EQ(Vector3::Lerp(a, b, 0.5f), Vector3(1, 2, -3));
    EXPECT_EQ(Vector3::Lerp(a, b, 2), b);
    EXPECT_EQ(Vector3::Lerp(a, b, -1), a);
    EXPECT_EQ(Vector3::LerpUnclamped(a, b, 1.5f), Vector3(3, 6, -9));
}

TEST(Vector3Test, ComponentWiseHelpers) {
    const Vector3 a(1, -2, 3), b(-1, 5, 0.5f);
    EXPECT_EQ(Vector3::Scale(a, b), Vector3(-1, -10, 1.5f));
    EXPECT_EQ(Vector3::Min(a, b), Vector3(-1, -2, 0.5f));
    EXPECT_EQ(Vector3::Max(a, b), Vector3(1, 5, 3));
    // The dot with up is -1, so twice up is added: (1, -1, 0) becomes (1, 1, 0).
    EXPECT_EQ(Vector3::Reflect({1, -1, 0}, Vector3::up()), Vector3(1, 1, 0));
    EXPECT_EQ(Vector3::Distance({1, 2, 3}, {4, 6, 3}), 5.0f);
    EXPECT_EQ(a.xy(), Vector2(1, -2));
}

TEST(Vector3Test, IndexReadsAndWritesComponentsAndRejectsOthers) {
    Vector3 v(1, 2, 3);
    EXPECT_EQ(v[0], 1.0f);
    EXPECT_EQ(v[1], 2.0f);
    EXPECT_EQ(v[2], 3.0f);
    v[1] = 7;
    EXPECT_EQ(v.y, 7.0f);
    const Vector3& constant = v;
    // Reads through a const reference and writes through a mutable one must both reject a bad
    // index.
    EXPECT_THROW(constant[3], std::out_of_range);
    try {
        v[-1] = 0;
        FAIL() << "index -1 accepted";
    } catch (const std::out_of_range& error) {
        EXPECT_NE(std::string(error.what()).find("Vector3 index -1"), std::string::npos)
            << error.what();
    }
}

TEST(Vector3Test, OperatorsAreComponentWiseAndEqualityExact) {
    Vector3 v(1, 2, 3);
    EXPECT_EQ(v + Vector3(1, 1, 1), Vector3(2, 3, 4));
    EXPECT_EQ(v - Vector3(1, 1, 1), Vector3(0, 1, 2));
    EXPECT_EQ(v * 2, Vector3(2, 4, 6));
    EXPECT_EQ(2 * v, Vector3(2, 4, 6));
    EXPECT_EQ(v / 2, Vector3(0.5f, 1, 1.5f));
    EXPECT_EQ(-v, Vector3(-1, -2, -3));
    v += Vector3(1, 0, 0);
    v -= Vector3(0, 1, 0);
    v *= 3;
    // Step by step: (2, 2, 3), then (2, 1, 3), then times 3.
    EXPECT_EQ(v, Vector3(6, 3, 9));
    EXPECT_NE(Vector3(1, 0, 0), Vector3(1 + 1e-7f, 0, 0));
}
