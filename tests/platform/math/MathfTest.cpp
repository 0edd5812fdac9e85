/*
 * Pins down the scalar helpers of Mathf: angle wrapping, clamping, interpolation, rounding,
 * conversion to int, float comparison and damped motion. Table-driven tests run many inputs
 * through one function and print the failing input, while the damping tests feed value and
 * velocity back in frame by frame. Exact comparisons are used where the result must be hit
 * precisely, such as at clamp limits, and tolerances where rounding is expected.
 */
#include "platform/math/Mathf.h"

#include <gtest/gtest.h>

#include <climits>

// Also used by the Repeat and PingPong tables, where current is the input value and target is the
// length.
struct AngleCase {
    float current, target, expected;
};

// The result lies above -180 and up to 180 inclusive, so a half turn gives +180 whether the target
// is 180 or -180. One degree further flips the sign: 0 to 181 is 181 - 360 = -179.
TEST(MathfTest, DeltaAngleIsShortestSignedTurnInHalfOpenRange) {
    const AngleCase cases[] = {
        {10, 350, -20}, {350, 10, 20}, {0, 180, 180}, {180, 0, 180},    {0, -180, 180},
        {0, 540, 180},  {720, 10, 10}, {-10, 10, 20}, {0, 181, -179},   {0, 179.5f, 179.5f},
        {0, 0, 0},      {90, 90, 0},   {0, -90, -90}, {-350, 350, -20},
    };
    for (const auto& c : cases) {
        EXPECT_NEAR(Mathf::DeltaAngle(c.current, c.target), c.expected, 1e-4f)
            << "DeltaAngle(" << c.current << ", " << c.target << ")";
    }
}

// The length itself is excluded: 360 in 360 gives 0. Negative input wraps upwards instead of
// keeping its sign as fmod would, so -0.25 in 1 gives 0.75.
TEST(MathfTest, RepeatWrapsIntoZeroToLength) {
    const AngleCase cases[] = {
        {-1, 360, 359},     {370, 360, 10}, {360, 360, 0},  {0.5f, 1, 0.5f},
        {-0.25f, 1, 0.75f}, {5, 2.5f, 0},   {-720, 360, 0}, {7, 3, 1},
    };
    for (const auto& c : cases) {
        EXPECT_NEAR(Mathf::Repeat(c.current, c.target), c.expected, 1e-5f)
            << "Repeat(" << c.current << ", " << c.target << ")";
    }
}

// The pattern repeats after twice the length. With length 2, an input of 3 is on the way back and
// gives 4 - 3 = 1, while 5 has started the next round and gives 1 again. Negative input mirrors,
// so -1 also gives 1.
TEST(MathfTest, PingPongBouncesBetweenZeroAndLength) {
    const AngleCase cases[] = {{0, 2, 0}, {1, 2, 1}, {2, 2, 2}, {3, 2, 1},
                               {4, 2, 0}, {5, 2, 1}, {-1, 2, 1}};
    for (const auto& c : cases) {
        EXPECT_NEAR(Mathf::PingPong(c.current, c.target), c.expected, 1e-5f)
            << "PingPong(" << c.current << ", " << c.target << ")";
    }
}

TEST(MathfTest, ClampKeepsValuesInsideInclusiveBounds) {
    EXPECT_EQ(Mathf::Clamp(-1.0f, 0.0f, 1.0f), 0.0f);
    EXPECT_EQ(Mathf::Clamp(2.0f, 0.0f, 1.0f), 1.0f);
    EXPECT_EQ(Mathf::Clamp(0.25f, 0.0f, 1.0f), 0.25f);
    EXPECT_EQ(Mathf::Clamp(1.0f, 0.0f, 1.0f), 1.0f);
    EXPECT_EQ(Mathf::Clamp(-5, -3, 3), -3);
    EXPECT_EQ(Mathf::Clamp(5, -3, 3), 3);
    EXPECT_EQ(Mathf::Clamp(2, -3, 3), 2);
    EXPECT_EQ(Mathf::Clamp01(-0.5f), 0.0f);
    EXPECT_EQ(Mathf::Clamp01(1.5f), 1.0f);
}

TEST(MathfTest, LerpClampsTButUnclampedExtrapolates) {
    EXPECT_EQ(Mathf::Lerp(0, 10, -1), 0.0f);
    EXPECT_EQ(Mathf::Lerp(0, 10, 2), 10.0f);
    EXPECT_EQ(Mathf::Lerp(0, 10, 0.25f), 2.5f);
    EXPECT_EQ(Mathf::Lerp(10, 0, 0.25f), 7.5f);
    EXPECT_EQ(Mathf::LerpUnclamped(0, 10, 2), 20.0f);
    EXPECT_EQ(Mathf::LerpUnclamped(0, 10, -0.5f), -5.0f);
    EXPECT_EQ(Mathf::InverseLerp(10, 20, 15), 0.5f);
    EXPECT_EQ(Mathf::InverseLerp(10, 20, 30), 1.0f);
    // A reversed range still works because both differences are negative: (12.5 - 20) / (10 - 20)
    // = 0.75.
    EXPECT_EQ(Mathf::InverseLerp(20, 10, 12.5f), 0.75f);
    EXPECT_EQ(Mathf::InverseLerp(5, 5, 5), 0.0f);  // empty range: no division by zero
}

TEST(MathfTest, AngleHelpersTakeTheShortWayRound) {
    // The result is the start plus a share of the signed turn and is not wrapped: 350 + 0.5 * 20 =
    // 360, not 0.
    EXPECT_NEAR(Mathf::LerpAngle(350, 10, 0.5f), 360, 1e-4f);
    EXPECT_NEAR(Mathf::LerpAngle(10, 350, 0.5f), 0, 1e-4f);
    EXPECT_NEAR(Mathf::LerpAngle(10, 350, 3), -10, 1e-4f);  // t clamped
    EXPECT_NEAR(Mathf::MoveTowardsAngle(350, 10, 5), 355, 1e-4f);
    // The step of 30 exceeds the 20 degrees left, so the target comes back as given, 10 and not
    // 370.
    EXPECT_NEAR(Mathf::MoveTowardsAngle(350, 10, 30), 10, 1e-4f);
    EXPECT_NEAR(Mathf::MoveTowardsAngle(10, 350, 5), 5, 1e-4f);
}

TEST(MathfTest, MoveTowardsStepsWithoutOvershoot) {
    EXPECT_EQ(Mathf::MoveTowards(0, 10, 3), 3.0f);
    EXPECT_EQ(Mathf::MoveTowards(9, 10, 3), 10.0f);
    EXPECT_EQ(Mathf::MoveTowards(10, 0, 3), 7.0f);
    EXPECT_EQ(Mathf::MoveTowards(1, -1, 5), -1.0f);
}

struct RoundCase {
    float value;
    int expected;
};

// Halves go to the even neighbour, so 2.5 gives 2 and 3.5 gives 4. The two values near 8388608
// (2^23) lie in the last range where a float can still hold a half.
TEST(MathfTest, RoundToIntSendsHalvesToTheEvenNeighbour) {
    const RoundCase cases[] = {{2.5f, 2},
                               {3.5f, 4},
                               {-2.5f, -2},
                               {-3.5f, -4},
                               {0.5f, 0},
                               {1.5f, 2},
                               {-0.5f, 0},
                               {2.4f, 2},
                               {2.6f, 3},
                               {-0.4f, 0},
                               {-2.6f, -3},
                               {4.0f, 4},
                               {-1.5f, -2},
                               {8388607.5f, 8388608},
                               {8388606.5f, 8388606}};
    for (const auto& c : cases) {
        EXPECT_EQ(Mathf::RoundToInt(c.value), c.expected) << "RoundToInt(" << c.value << ")";
        // For -0.5 the float result may be -0.0, which still compares equal to the expected 0.
        EXPECT_EQ(Mathf::Round(c.value), static_cast<float>(c.expected))
            << "Round(" << c.value << ")";
    }
}

TEST(MathfTest, ToIntConversionsFloorCeilAndSaturate) {
    EXPECT_EQ(Mathf::FloorToInt(-0.5f), -1);
    EXPECT_EQ(Mathf::FloorToInt(2.9f), 2);
    EXPECT_EQ(Mathf::CeilToInt(-0.5f), 0);
    EXPECT_EQ(Mathf::CeilToInt(0.1f), 1);
    // Out of the int range: saturate instead of undefined behaviour. Volatile keeps the
    // compiler from folding the conversions at build time.
    volatile float huge = 1e20f, twoPow31 = 2147483648.0f, nan = std::nanf("");
    EXPECT_EQ(Mathf::RoundToInt(huge), INT_MAX);
    EXPECT_EQ(Mathf::FloorToInt(-huge), INT_MIN);
    // 2^31 is one more than INT_MAX, so it must saturate, while -2^31 is exactly INT_MIN and fits.
    EXPECT_EQ(Mathf::CeilToInt(twoPow31), INT_MAX);
    EXPECT_EQ(Mathf::FloorToInt(-twoPow31), INT_MIN);
    EXPECT_EQ(Mathf::CeilToInt(Mathf::Infinity), INT_MAX);
    EXPECT_EQ(Mathf::RoundToInt(nan), 0);
    // Negating INT_MIN would overflow int, so the result saturates as well.
    EXPECT_EQ(Mathf::Abs(INT_MIN), INT_MAX);
}

TEST(MathfTest, SignTreatsZeroAsPositive) {
    EXPECT_EQ(Mathf::Sign(0.0f), 1.0f);
    // Negative zero compares equal to zero, so a test of the sign bit would give the wrong answer
    // here.
    EXPECT_EQ(Mathf::Sign(-0.0f), 1.0f);
    EXPECT_EQ(Mathf::Sign(3.0f), 1.0f);
    EXPECT_EQ(Mathf::Sign(-0.001f), -1.0f);
}

TEST(MathfTest, ApproximatelyIsRelativeWithAnAbsoluteFloor) {
    // The sum rounds to the next float above 1, a difference of about 1.2e-7.
    EXPECT_TRUE(Mathf::Approximately(1.0f, 1.0f + 1e-7f));
    EXPECT_FALSE(Mathf::Approximately(1.0f, 1.00001f));
    EXPECT_TRUE(Mathf::Approximately(1e6f, 1e6f + 0.5f));  // relative to the magnitude
    EXPECT_FALSE(Mathf::Approximately(1e6f, 1e6f + 2.0f));
    EXPECT_TRUE(Mathf::Approximately(0.0f, 1e-45f));
    EXPECT_FALSE(Mathf::Approximately(0.0f, 1e-30f));
}

TEST(MathfTest, ConstantsMatchTheirDefinitions) {
    EXPECT_NEAR(Mathf::Sin(90 * Mathf::Deg2Rad), 1.0f, 1e-7f);
    EXPECT_NEAR(Mathf::PI * Mathf::Rad2Deg, 180.0f, 1e-4f);
    EXPECT_GT(Mathf::Epsilon, 0.0f);
    // Half of the smallest subnormal float lies midway between it and zero and rounds to the even
    // choice, zero.
    EXPECT_EQ(Mathf::Epsilon / 2.0f, 0.0f);  // nothing smaller is representable
}

TEST(MathfTest, SmoothDampApproachesTargetWithoutOvershoot) {
    float value = 0, velocity = 0, previous = 0;
    // The 600 frames cover 10 seconds, long against the smoothing time of 0.3. Velocity is passed
    // by reference and carries the motion from one call to the next, so it must be kept between
    // frames.
    for (int frame = 0; frame < 600; ++frame) {
        value = Mathf::SmoothDamp(value, 10, velocity, 0.3f, Mathf::Infinity, 1.0f / 60);
        ASSERT_LE(value, 10.0f) << "overshot at frame " << frame;
        ASSERT_GE(value, previous) << "moved backwards at frame " << frame;
        previous = value;
    }
    EXPECT_NEAR(value, 10.0f, 1e-3f);
    EXPECT_NEAR(velocity, 0.0f, 1e-2f);
}

TEST(MathfTest, SmoothDampRespectsMaxSpeed) {
    float value = 0, velocity = 0;
    const float dt = 1.0f / 60;
    for (int frame = 0; frame < 120; ++frame) {
        const float before = value;
        value = Mathf::SmoothDamp(value, 1000, velocity, 0.5f, 2.0f, dt);
        // The speed limit allows 2 / 60 units per frame; the extra 1% absorbs rounding.
        ASSERT_LE(value - before, 2.0f * dt * 1.01f) << "too fast at frame " << frame;
    }
    // Two seconds at speed 2 cover at most 4 units, and the start from rest costs some of that.
    EXPECT_GT(value, 3.0f);  // still moving at roughly the capped speed
}

TEST(MathfTest, SmoothDampStopsAtTargetWhenMomentumWouldCarryItPast) {
    // At speed 100 one frame would cover about 1.67 units, past the target 1 away. The result must
    // stop on the target and the velocity drop to zero, or the next frame would carry it beyond.
    // The second half repeats this with the signs reversed.
    float velocity = 100;
    EXPECT_EQ(Mathf::SmoothDamp(0, 1, velocity, 0.3f, Mathf::Infinity, 1.0f / 60), 1.0f);
    EXPECT_EQ(velocity, 0.0f);
    velocity = -100;
    EXPECT_EQ(Mathf::SmoothDamp(0, -1, velocity, 0.3f, Mathf::Infinity, 1.0f / 60), -1.0f);
    EXPECT_EQ(velocity, 0.0f);
}

TEST(MathfTest, SmoothDampWithZeroDeltaTimeStaysPut) {
    float velocity = 1.5f;
    EXPECT_EQ(Mathf::SmoothDamp(3, 10, velocity, 0.3f, Mathf::Infinity, 0), 3.0f);
    // A velocity computed as distance over time would be 0 / 0 here, and the NaN would spread
    // through later calls.
    EXPECT_FALSE(std::isnan(velocity));
}
