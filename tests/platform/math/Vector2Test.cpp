/*
 * Pins down the arithmetic of the 2D vector type: results that floats hold exactly are compared
 * with EXPECT_EQ, rounded ones through Near or EXPECT_NEAR.
 */
#include "platform/math/Vector2.h"

#include <gtest/gtest.h>

#include "MathAssertions.h"

TEST(Vector2Test, LengthAndNormalization) {
    EXPECT_EQ(Vector2(3, 4).magnitude(), 5.0f);
    EXPECT_EQ(Vector2(3, 4).sqrMagnitude(), 25.0f);
    EXPECT_TRUE(Near(Vector2(3, 4).normalized(), {0.6f, 0.8f}));
    // Zero has no direction, so the result must be zero rather than a division by its length.
    EXPECT_EQ(Vector2::zero().normalized(), Vector2::zero());
    EXPECT_EQ(Vector2::Distance({1, 1}, {4, 5}), 5.0f);
    EXPECT_EQ(Vector2::Dot(Vector2::up(), Vector2::right()), 0.0f);
}

TEST(Vector2Test, AngleIsUnsignedDegrees) {
    EXPECT_NEAR(Vector2::Angle(Vector2::right(), Vector2::up()), 90, 1e-4f);
    EXPECT_NEAR(Vector2::Angle(Vector2::up(), Vector2::right()), 90, 1e-4f);
    // The dot product is -1 and the lengths multiply to about 1.414, so the cosine is -0.707, or
    // 135 degrees.
    EXPECT_NEAR(Vector2::Angle({1, 0}, {-1, -1}), 135, 1e-3f);
    EXPECT_NEAR(Vector2::Angle({2, 0}, {-3, 0}), 180, 1e-4f);
    EXPECT_EQ(Vector2::Angle(Vector2::zero(), Vector2::up()), 0.0f);
}

TEST(Vector2Test, LerpClampsT) {
    EXPECT_EQ(Vector2::Lerp({0, 0}, {4, -2}, 0.5f), Vector2(2, -1));
    EXPECT_EQ(Vector2::Lerp({0, 0}, {4, -2}, 3), Vector2(4, -2));
    EXPECT_EQ(Vector2::Lerp({0, 0}, {4, -2}, -3), Vector2(0, 0));
}

TEST(Vector2Test, OperatorsAreComponentWiseAndEqualityExact) {
    Vector2 v(1, 2);
    EXPECT_EQ(v + Vector2(1, 1), Vector2(2, 3));
    EXPECT_EQ(v - Vector2(1, 1), Vector2(0, 1));
    EXPECT_EQ(v * 2, Vector2(2, 4));
    EXPECT_EQ(2 * v, Vector2(2, 4));
    EXPECT_EQ(v / 2, Vector2(0.5f, 1));
    EXPECT_EQ(-v, Vector2(-1, -2));
    v += Vector2(1, 0);
    v -= Vector2(0, 1);
    v *= 2;
    EXPECT_EQ(v, Vector2(4, 2));
    // In float, 1 + 1e-7 rounds to the next value above 1, so an equality with a tolerance would
    // fail here.
    EXPECT_NE(Vector2(1, 0), Vector2(1 + 1e-7f, 0));
    EXPECT_EQ(Vector2::one(), Vector2(1, 1));
}
