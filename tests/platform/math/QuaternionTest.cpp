/*
 * Fixes the rotation conventions of Quaternion and how it copes with awkward input. Most tests
 * turn known axes and compare where they land, or compare rotations by angle, because a quaternion
 * and its negation describe the same turn. The conventions depend on one another: Euler angles
 * apply roll, then pitch, then yaw, products apply the right operand first, and eulerAngles must
 * give back angles that rebuild the same rotation. Zero-length input gives the identity in the
 * cases tested, so no NaN reaches later products.
 */
#include "platform/math/Quaternion.h"

#include <gtest/gtest.h>

#include "MathAssertions.h"

TEST(QuaternionTest, SingleAxisRotationsFollowTheLeftHandedRule) {
    // Positive yaw turns forward to the right, positive pitch tilts it down, positive
    // roll turns right to up.
    EXPECT_TRUE(Near(Quaternion::Euler(0, 90, 0) * Vector3::forward(), Vector3::right()));
    EXPECT_TRUE(Near(Quaternion::Euler(90, 0, 0) * Vector3::forward(), Vector3::down()));
    EXPECT_TRUE(Near(Quaternion::Euler(0, 0, 90) * Vector3::right(), Vector3::up()));
    EXPECT_TRUE(
        Near(Quaternion::AngleAxis(90, Vector3::up()) * Vector3::forward(), Vector3::right()));
    // The axis has length 5, so AngleAxis must normalize it. The negative angle turns the other
    // way, from forward to left.
    EXPECT_TRUE(Near(Quaternion::AngleAxis(-90, {0, 5, 0}) * Vector3::forward(), Vector3::left()));
}

TEST(QuaternionTest, EulerAppliesZThenXThenY) {
    // Pitch 30 takes forward to (0, -sin 30, cos 30); yaw 60 then swings that round.
    EXPECT_TRUE(
        Near(Quaternion::Euler(30, 60, 0) * Vector3::forward(), {0.75f, -0.5f, 0.4330127f}));
    // The overload taking a vector must agree with the one above. Both give x = cos 30 * sin 60 =
    // 0.75 and z = cos 30 * cos 60 = 0.433.
    EXPECT_TRUE(Near(Quaternion::Euler(Vector3(30, 60, 0)) * Vector3::forward(),
                     {0.75f, -0.5f, 0.4330127f}));
    // Each of these would land elsewhere under any other order of the same turns.
    EXPECT_TRUE(Near(Quaternion::Euler(90, 90, 0) * Vector3::up(), Vector3::right()));
    // Roll takes right to up, and the yaw about up then leaves it there. With yaw first, right
    // would end at back.
    EXPECT_TRUE(Near(Quaternion::Euler(0, 90, 90) * Vector3::right(), Vector3::up()));
    // Roll takes right to up, then pitch tips up over to forward.
    EXPECT_TRUE(Near(Quaternion::Euler(90, 0, 90) * Vector3::right(), Vector3::forward()));
}

TEST(QuaternionTest, CompositionAppliesTheRightOperandFirst) {
    const Quaternion yaw = Quaternion::AngleAxis(90, Vector3::up());
    const Quaternion pitch = Quaternion::AngleAxis(90, Vector3::right());
    // Pitch acts first and takes forward to down, which the yaw leaves alone. In the other order
    // yaw takes forward to right, which is the pitch axis and so stays put.
    EXPECT_TRUE(Near((yaw * pitch) * Vector3::forward(), Vector3::down()));
    EXPECT_TRUE(Near((pitch * yaw) * Vector3::forward(), Vector3::right()));
    const Vector3 v(1, 2, 3);
    EXPECT_TRUE(Near((yaw * pitch) * v, yaw * (pitch * v)));
}

TEST(QuaternionTest, EulerAnglesRoundTrip) {
    // The pitches stop at 89.5 degrees either way, because at exactly 90 yaw and roll can no
    // longer be told apart and would not come back individually.
    const float pitches[] = {-89.5f, -60, -30, -1, 0, 1, 30, 45, 60, 89.5f};
    const float yaws[] = {-170, -90, 0, 45, 135, 359};
    const float rolls[] = {-120, 0, 10, 179};
    for (float x : pitches) {
        for (float y : yaws) {
            for (float z : rolls) {
                const Quaternion q = Quaternion::Euler(x, y, z);
                const Vector3 e = q.eulerAngles();
                for (int i = 0; i < 3; ++i) {
                    EXPECT_GE(e[i], 0.0f);
                    EXPECT_LT(e[i], 360.0f);
                }
                // The returned angles are in 0 to 360, so an input of -170 comes back as 190.
                // DeltaAngle treats the two as equal.
                EXPECT_NEAR(Mathf::DeltaAngle(e.x, x), 0, 0.02f) << x << " " << y << " " << z;
                EXPECT_NEAR(Mathf::DeltaAngle(e.y, y), 0, 0.02f) << x << " " << y << " " << z;
                EXPECT_NEAR(Mathf::DeltaAngle(e.z, z), 0, 0.02f) << x << " " << y << " " << z;
                EXPECT_TRUE(SameRotation(Quaternion::Euler(e), q));
            }
        }
    }
}

TEST(QuaternionTest, EulerAnglesWrapIntoZeroTo360) {
    EXPECT_EQ(Quaternion::identity().eulerAngles(), Vector3::zero());
    EXPECT_NEAR(Quaternion::Euler(0, -90, 0).eulerAngles().y, 270, 1e-3f);
    EXPECT_NEAR(Quaternion::Euler(-10, 0, 0).eulerAngles().x, 350, 1e-3f);
    EXPECT_NEAR(Quaternion::Euler(0, 0, -45).eulerAngles().z, 315, 1e-3f);
    EXPECT_NEAR(Quaternion::Euler(0, 720 + 30, 0).eulerAngles().y, 30, 1e-3f);
}

// With pitch at 90 or -90, yaw and roll both turn about the vertical, so only their combination
// can be recovered. Roll is reported as 0 and yaw takes the rest: (90, 30, 20) becomes yaw 30 - 20
// = 10, and (-90, 10, 50) becomes yaw 10 + 50 = 60.
TEST(QuaternionTest, EulerAnglesStraightUpOrDownPutTheTurnInYaw) {
    const float cases[][3] = {{90, 30, 0}, {90, 30, 20}, {-90, 200, 0}, {-90, 10, 50}};
    for (const auto& c : cases) {
        const Quaternion q = Quaternion::Euler(c[0], c[1], c[2]);
        const Vector3 e = q.eulerAngles();
        // A pitch of -90 wraps to 270.
        EXPECT_NEAR(e.x, c[0] > 0 ? 90 : 270, 0.05f);
        EXPECT_EQ(e.z, 0.0f);
        EXPECT_TRUE(SameRotation(Quaternion::Euler(e), q, 0.05f))
            << c[0] << " " << c[1] << " " << c[2];
    }
}

TEST(QuaternionTest, LookRotationOfRightIsAQuarterYaw) {
    const Vector3 e = Quaternion::LookRotation(Vector3::right()).eulerAngles();
    EXPECT_NEAR(e.y, 90, 1e-3f);
    // Rounding could leave a tiny negative angle that wraps to nearly 360; DeltaAngle still sees
    // it as close to 0.
    EXPECT_NEAR(Mathf::DeltaAngle(e.x, 0), 0, 1e-3f);
    EXPECT_NEAR(Mathf::DeltaAngle(e.z, 0), 0, 1e-3f);
    EXPECT_NEAR(Quaternion::LookRotation(Vector3::back()).eulerAngles().y, 180, 1e-3f);
    // Looking down is positive pitch, so equal parts down and forward give 45 and not 315.
    EXPECT_NEAR(Quaternion::LookRotation({0, -1, 1}).eulerAngles().x, 45, 1e-3f);
}

TEST(QuaternionTest, LookRotationPointsForwardAlongTheDirectionWithoutRoll) {
    // The last two directions are parallel to the default up, where up and forward alone do not
    // fix a right axis.
    const Vector3 directions[] = {{1, 0, 0},       {0, 0, -1},     {1, 1, 1},
                                  {-3, 0.5f, 2},   {0.001f, 1, 0}, {0, 0, 5},
                                  {-1, -4, -0.2f}, {0, 1, 0},      {0, -1, 0}};
    for (const Vector3& d : directions) {
        const Quaternion q = Quaternion::LookRotation(d);
        EXPECT_TRUE(Near(q * Vector3::forward(), d.normalized(), 1e-5f)) << Show(d);
        EXPECT_NEAR(Quaternion::Dot(q, q), 1.0f, 1e-5f) << Show(d);
        // The squared length of the cross product shows how far d is from vertical. For (0.001, 1,
        // 0) it is 1e-6, so the roll check is skipped; only the forward direction and unit length
        // are checked.
        if (Vector3::Cross(Vector3::up(), d).sqrMagnitude() > 1e-4f) {
            // No roll: the local right stays level and the local up leans skyward.
            EXPECT_NEAR((q * Vector3::right()).y, 0.0f, 1e-5f) << Show(d);
            EXPECT_GT((q * Vector3::up()).y, 0.0f) << Show(d);
        }
    }
}

TEST(QuaternionTest, LookRotationHonoursUpAndTreatsZeroForwardAsIdentity) {
    const Quaternion q = Quaternion::LookRotation(Vector3::forward(), Vector3::right());
    EXPECT_TRUE(Near(q * Vector3::forward(), Vector3::forward()));
    EXPECT_TRUE(Near(q * Vector3::up(), Vector3::right()));
    // A tilted up is made perpendicular to forward, not used as is.
    const Quaternion tilted = Quaternion::LookRotation(Vector3::forward(), {0, 1, 1});
    // Removing the forward part of (0, 1, 1) leaves (0, 1, 0).
    EXPECT_TRUE(Near(tilted * Vector3::up(), Vector3::up()));
    EXPECT_EQ(Quaternion::LookRotation(Vector3::zero()), Quaternion::identity());
}

// Two rotations and the angle expected between them, whichever comes first.
struct RotationPair {
    Quaternion a, b;
    float degrees;
};

TEST(QuaternionTest, AngleBetweenKnownRotations) {
    const Quaternion q = Quaternion::Euler(10, 20, 30);
    // The pair at 170 and -170 must give 20, measured across 180. The negated q is the same
    // rotation and gives 0. Multiplying q by a 25-degree turn gives 25 whatever q is.
    const RotationPair cases[] = {
        {Quaternion::identity(), Quaternion::Euler(0, 90, 0), 90},
        {Quaternion::Euler(0, 30, 0), Quaternion::Euler(0, -30, 0), 60},
        {Quaternion::AngleAxis(170, Vector3::up()), Quaternion::AngleAxis(-170, Vector3::up()), 20},
        {Quaternion::identity(), Quaternion::AngleAxis(180, Vector3::right()), 180},
        {q, Quaternion(-q.x, -q.y, -q.z, -q.w), 0},
        {q, q * Quaternion::AngleAxis(25, {1, 2, 3}), 25},
        {Quaternion::identity(), Quaternion::identity(), 0},
    };
    for (const auto& c : cases) {
        EXPECT_NEAR(Quaternion::Angle(c.a, c.b), c.degrees, 0.02f);
        EXPECT_NEAR(Quaternion::Angle(c.b, c.a), c.degrees, 0.02f);
    }
}

TEST(QuaternionTest, InverseUndoesTheRotation) {
    const Quaternion q = Quaternion::Euler(35, -120, 70);
    const Vector3 v(1, -2, 3);
    EXPECT_TRUE(Near(Quaternion::Inverse(q) * (q * v), v, 1e-5f));
    EXPECT_TRUE(SameRotation(q * Quaternion::Inverse(q), Quaternion::identity()));
    // Non-unit input: still the inverse element.
    const Quaternion scaled(q.x * 2, q.y * 2, q.z * 2, q.w * 2);
    // The inverse must divide by the squared length, which is 4 after doubling. The conjugate
    // alone would give w = 4 instead of 1.
    const Quaternion product = scaled * Quaternion::Inverse(scaled);
    EXPECT_NEAR(product.w, 1.0f, 1e-5f);
    EXPECT_NEAR(Vector3(product.x, product.y, product.z).magnitude(), 0.0f, 1e-5f);
}

TEST(QuaternionTest, FromToRotationTurnsOneDirectionOntoAnother) {
    // Opposite directions have a zero cross product, so the axis has to be chosen some other way.
    // The last pair is almost opposite, where the cross product is small and rounding matters
    // most.
    const std::pair<Vector3, Vector3> cases[] = {
        {Vector3::right(), Vector3::up()},
        {Vector3::forward(), Vector3::back()},
        {Vector3::up(), Vector3::down()},
        {Vector3::right(), Vector3::left()},
        {{1, 2, 3}, {1, 2, 3}},
        {{1, 2, 3}, {-2, 0.5f, 1}},
        {{0, 0, 2}, {0.01f, 0, -1}},
    };
    for (const auto& [from, to] : cases) {
        const Quaternion q = Quaternion::FromToRotation(from, to);
        // A rotation keeps length, so both sides are normalized before they are compared.
        EXPECT_TRUE(Near(q * from.normalized(), to.normalized(), 1e-5f))
            << Show(from) << " to " << Show(to);
        // The shortest such turn is exactly the angle between them.
        EXPECT_NEAR(Quaternion::Angle(Quaternion::identity(), q), Vector3::Angle(from, to), 0.05f);
    }
    // A zero vector has no direction to turn from.
    EXPECT_EQ(Quaternion::FromToRotation(Vector3::zero(), Vector3::up()), Quaternion::identity());
}

TEST(QuaternionTest, SlerpFollowsTheShortArcAndClampsT) {
    const Quaternion from = Quaternion::identity();
    const Quaternion to = Quaternion::AngleAxis(90, Vector3::up());
    EXPECT_TRUE(
        SameRotation(Quaternion::Slerp(from, to, 0.5f), Quaternion::AngleAxis(45, Vector3::up())));
    EXPECT_TRUE(SameRotation(Quaternion::Slerp(from, to, 0.25f),
                             Quaternion::AngleAxis(22.5f, Vector3::up())));
    EXPECT_TRUE(SameRotation(Quaternion::Slerp(from, to, 2), to));
    EXPECT_TRUE(SameRotation(Quaternion::Slerp(from, to, -1), from));
    // Without the clamp, t = 2 carries on at the same rate to twice 90 degrees.
    EXPECT_TRUE(SameRotation(Quaternion::SlerpUnclamped(from, to, 2),
                             Quaternion::AngleAxis(180, Vector3::up())));
    // 170 and -170 are 20 degrees apart through 180, not 340 through 0.
    const Quaternion mid = Quaternion::Slerp(Quaternion::AngleAxis(170, Vector3::up()),
                                             Quaternion::AngleAxis(-170, Vector3::up()), 0.5f);
    // Halfway is a yaw of 180, so forward ends up at back.
    EXPECT_TRUE(Near(mid * Vector3::forward(), Vector3::back(), 1e-4f));
}

TEST(QuaternionTest, LerpIsNormalizedShortArcAndClampsT) {
    const Quaternion from = Quaternion::AngleAxis(-40, Vector3::right());
    const Quaternion to = Quaternion::AngleAxis(40, Vector3::right());
    const Quaternion half = Quaternion::Lerp(from, to, 0.5f);
    EXPECT_TRUE(SameRotation(half, Quaternion::identity()));
    // The plain average of these two has length cos 20, about 0.94, so a unit result shows that
    // Lerp normalizes.
    EXPECT_NEAR(Quaternion::Dot(half, half), 1.0f, 1e-6f);
    EXPECT_TRUE(SameRotation(Quaternion::Lerp(from, to, 5), to));
    // The negated target is the same rotation with opposite signs. Blending it without flipping
    // the sign would cancel w and leave only x, a half turn about the x axis, instead of the
    // identity.
    const Quaternion negated(-to.x, -to.y, -to.z, -to.w);
    EXPECT_TRUE(SameRotation(Quaternion::Lerp(from, negated, 0.5f), Quaternion::identity()));
}

TEST(QuaternionTest, RotateTowardsStepsByAtMostTheGivenAngle) {
    const Quaternion from = Quaternion::identity();
    const Quaternion to = Quaternion::AngleAxis(90, Vector3::up());
    const Quaternion step = Quaternion::RotateTowards(from, to, 30);
    EXPECT_NEAR(Quaternion::Angle(from, step), 30, 0.02f);
    EXPECT_NEAR(Quaternion::Angle(step, to), 60, 0.02f);
    // The limit of 100 exceeds the 90 degrees left, so the result stops at the target.
    EXPECT_TRUE(SameRotation(Quaternion::RotateTowards(from, to, 100), to));
    // The angle here is zero, so dividing the step by it would be a division by zero.
    EXPECT_EQ(Quaternion::RotateTowards(to, to, 5), to);
}

TEST(QuaternionTest, EqualityToleratesNoiseButNotRealTurns) {
    const Quaternion q = Quaternion::Euler(10, 20, 30);
    const Quaternion noisy(q.x + 1e-7f, q.y - 1e-7f, q.z, q.w);
    EXPECT_EQ(q, noisy);
    EXPECT_NE(q, q * Quaternion::AngleAxis(1, Vector3::up()));
    // One degree puts 0.0087 in y but moves w only about 4e-5 away from 1. A comparison by dot
    // product therefore needs a limit very close to 1 to tell such turns apart.
    EXPECT_NE(Quaternion::AngleAxis(1, Vector3::up()), Quaternion::identity());
}

TEST(QuaternionTest, NormalizedAndDegenerateInputs) {
    // The length is the square root of 8, about 2.83, so each 2 becomes 0.7071.
    const Quaternion q = Quaternion(0, 2, 0, 2).normalized();
    EXPECT_NEAR(q.y, 0.70710678f, 1e-6f);
    EXPECT_NEAR(q.w, 0.70710678f, 1e-6f);
    EXPECT_EQ(Quaternion(0, 0, 0, 0).normalized(), Quaternion::identity());
    EXPECT_EQ(Quaternion::AngleAxis(45, Vector3::zero()), Quaternion::identity());
    EXPECT_EQ(Quaternion::Inverse(Quaternion(0, 0, 0, 0)), Quaternion::identity());
}
