/*
 * Checks that RandomGenerator is repeatable and that its integers, floats and points are spread
 * evenly within their bounds. Seeds are fixed, so each run draws the same values and the
 * statistical checks cannot fail by chance from run to run. ASSERT guards each sample inside the
 * loops and stops at the first bad one; the totals are judged after them, with tolerances several
 * standard deviations wide.
 */
#include "platform/math/RandomGenerator.h"

#include <gtest/gtest.h>

#include <climits>
#include <vector>

namespace {

// The generator is taken by reference, so drawing moves the caller's sequence forward.
std::vector<uint32_t> Draw(RandomGenerator& rng, int count) {
    std::vector<uint32_t> values;
    for (int i = 0; i < count; ++i) values.push_back(rng.NextUInt());
    return values;
}

// The tolerances on counts below are sized for this many samples and need adjusting if it changes.
constexpr int kDraws = 100000;

}  // namespace

TEST(RandomGeneratorTest, SameSeedGivesSameSequence) {
    RandomGenerator a(42), b(42), other(43);
    const std::vector<uint32_t> first = Draw(a, 100);
    EXPECT_EQ(first, Draw(b, 100));
    EXPECT_NE(first, Draw(other, 100));
    // Reseeding restarts the sequence, whatever was drawn before.
    a.Seed(42);
    EXPECT_EQ(Draw(a, 100), first);
    RandomGenerator defaulted;
    RandomGenerator zero(0);
    // A generator built without a seed behaves as if seeded with 0.
    EXPECT_EQ(Draw(defaulted, 10), Draw(zero, 10));
}

TEST(RandomGeneratorTest, SequenceIsStableAcrossBuilds) {
    // Recorded from this implementation: a change here breaks every recorded replay.
    RandomGenerator rng(12345);
    const std::vector<uint32_t> expected = {0x89F4BEFDu, 0x94E95A78u, 0x7A8293BCu, 0xF0F3CCF8u,
                                            0x4B9122D4u, 0x1E0A0912u, 0x56075C69u, 0xCD7786E3u};
    EXPECT_EQ(Draw(rng, static_cast<int>(expected.size())), expected);
    rng.Seed(7);
    std::vector<int> ints;
    for (int i = 0; i < 8; ++i) ints.push_back(rng.Range(0, 100));
    EXPECT_EQ(ints, (std::vector<int>{41, 36, 69, 83, 48, 24, 77, 7}));
    // This follows the eight integer draws without reseeding, so it also depends on how many raw
    // values each of them used. Adding, removing or reordering calls would change the numbers
    // expected from here to the next Seed.
    EXPECT_EQ(rng.Range(-1.0f, 1.0f), -0.783774614f);
    rng.Seed(99);
    EXPECT_EQ(rng.insideUnitSphere(), Vector3(-0.568693757f, 0.356970757f, 0.178680137f));
    EXPECT_EQ(rng.onUnitSphere(), Vector3(-0.493420571f, -0.0948030874f, -0.864608884f));
    EXPECT_EQ(rng.insideUnitCircle(), Vector2(-0.0405735411f, -0.0188866276f));
}

TEST(RandomGeneratorTest, IntRangeStaysInBoundsAndCoversEveryValue) {
    RandomGenerator rng(1);
    int counts[5] = {};
    for (int i = 0; i < kDraws; ++i) {
        const int v = rng.Range(0, 5);
        // These bounds must hold before v is used as an index into counts.
        ASSERT_GE(v, 0);
        ASSERT_LT(v, 5);
        ++counts[v];
    }
    for (int v = 0; v < 5; ++v) {
        // Expected 20000 each; a sigma is about 126.
        EXPECT_NEAR(counts[v], kDraws / 5, 1000) << "value " << v;
    }
    int negativeSeen[7] = {};
    for (int i = 0; i < kDraws; ++i) {
        const int v = rng.Range(-3, 4);
        ASSERT_GE(v, -3);
        ASSERT_LT(v, 4);
        // Adding 3 maps -3 to 3 onto indices 0 to 6.
        negativeSeen[v + 3] = 1;
    }
    for (int v = 0; v < 7; ++v) EXPECT_EQ(negativeSeen[v], 1) << "value " << v - 3;
}

TEST(RandomGeneratorTest, IntRangeCoversTheWholeIntRangeWithoutOverflow) {
    RandomGenerator rng(2);
    bool sawNegative = false, sawPositive = false;
    for (int i = 0; i < 1000; ++i) {
        // The span is 2^32 - 1, which does not fit in an int, so subtracting the bounds as ints
        // would overflow.
        const int v = rng.Range(INT_MIN, INT_MAX);
        ASSERT_LT(v, INT_MAX);
        sawNegative |= v < 0;
        sawPositive |= v > 0;
    }
    EXPECT_TRUE(sawNegative);
    EXPECT_TRUE(sawPositive);
    EXPECT_EQ(rng.Range(INT_MAX - 1, INT_MAX), INT_MAX - 1);
}

TEST(RandomGeneratorTest, HugeIntRangeHasNoMultiplyShiftBias) {
    // For a span of 3 * 2^30 a plain multiply-shift gives every third value two of the
    // 2^32 raw inputs and the others one, so v % 3 == 0 would come up half the time
    // instead of a third.
    RandomGenerator rng(9);
    const int maxExclusive = 1 << 30;  // INT_MIN + 3 * 2^30
    int multiplesOfThree = 0;
    for (int i = 0; i < kDraws; ++i) {
        // The value is widened before the subtraction, since taking INT_MIN away from a
        // non-negative int would overflow.
        const int64_t offset = static_cast<int64_t>(rng.Range(INT_MIN, maxExclusive)) - INT_MIN;
        ASSERT_GE(offset, 0);
        ASSERT_LT(offset, 3ll << 30);
        multiplesOfThree += offset % 3 == 0;
    }
    EXPECT_NEAR(multiplesOfThree, kDraws / 3, 1000);
}

TEST(RandomGeneratorTest, EmptyIntRangeGivesMinWithoutDrawing) {
    RandomGenerator rng(3), reference(3);
    EXPECT_EQ(rng.Range(5, 5), 5);
    EXPECT_EQ(rng.Range(7, 3), 7);
    EXPECT_EQ(rng.Range(-2, -10), -2);
    // Both generators started from the same seed, so equal next values show that the empty ranges
    // used nothing up.
    EXPECT_EQ(rng.NextUInt(), reference.NextUInt());
}

TEST(RandomGeneratorTest, FloatRangeIncludesBothEndsInEitherOrder) {
    RandomGenerator rng(4);
    double sum = 0;
    for (int i = 0; i < kDraws; ++i) {
        const float v = rng.Range(-2.0f, 6.0f);
        ASSERT_GE(v, -2.0f);
        ASSERT_LE(v, 6.0f);
        sum += v;
    }
    // The mean of an even spread from -2 to 6 is 2. The average of 100000 draws varies by only
    // about 0.007, so 0.05 leaves ample room.
    EXPECT_NEAR(sum / kDraws, 2.0, 0.05);
    for (int i = 0; i < kDraws; ++i) {
        // The bounds are given in reverse here, and the result must still lie between them.
        const float v = rng.Range(10.0f, 9.0f);
        ASSERT_GE(v, 9.0f);
        ASSERT_LE(v, 10.0f);
    }
    EXPECT_EQ(rng.Range(2.5f, 2.5f), 2.5f);
    // Far-apart magnitudes are where rounding could step past a bound.
    for (int i = 0; i < 10000; ++i) {
        const float v = rng.Range(1e-3f, 1e7f);
        ASSERT_GE(v, 1e-3f);
        ASSERT_LE(v, 1e7f);
    }
}

TEST(RandomGeneratorTest, ValueIsUniformInZeroToOne) {
    RandomGenerator rng(5);
    int belowQuarter = 0;
    double sum = 0;
    for (int i = 0; i < kDraws; ++i) {
        const float v = rng.value();
        ASSERT_GE(v, 0.0f);
        ASSERT_LE(v, 1.0f);
        sum += v;
        // The comparison adds 1 when true, so this counts the draws in the lowest quarter.
        belowQuarter += v < 0.25f;
    }
    EXPECT_NEAR(sum / kDraws, 0.5, 0.01);
    EXPECT_NEAR(belowQuarter, kDraws / 4, 1000);
}

TEST(RandomGeneratorTest, ValueReachesBothEndsExactly) {
    // Each end has a 2^-24 chance per draw; this seed meets both well within the cap.
    RandomGenerator rng(10);
    bool sawZero = false, sawOne = false;
    // The cap of 2^27 draws would meet each end about 8 times on average, and the loop stops as
    // soon as both have been seen.
    for (int i = 0; i < (1 << 27) && !(sawZero && sawOne); ++i) {
        const float v = rng.value();
        sawZero |= v == 0.0f;
        sawOne |= v == 1.0f;
    }
    EXPECT_TRUE(sawZero);
    EXPECT_TRUE(sawOne);
}

TEST(RandomGeneratorTest, BallSamplesAreInsideAndUniformByVolume) {
    RandomGenerator rng(6);
    int innerSphere = 0, innerCircle = 0;
    Vector3 mean;
    for (int i = 0; i < kDraws; ++i) {
        const Vector3 p = rng.insideUnitSphere();
        // The small allowance covers rounding at the surface.
        ASSERT_LE(p.sqrMagnitude(), 1.0f + 1e-6f);
        // Picking the radius evenly would put half the points within 0.5 instead of one in eight,
        // so this count shows crowding at the centre.
        innerSphere += p.magnitude() < 0.5f;
        mean += p / static_cast<float>(kDraws);
        const Vector2 c = rng.insideUnitCircle();
        ASSERT_LE(c.sqrMagnitude(), 1.0f + 1e-6f);
        innerCircle += c.magnitude() < 0.5f;
    }
    // Half the radius holds 1/8 of a ball's volume and 1/4 of a disc's area.
    EXPECT_NEAR(innerSphere, kDraws / 8, 800);
    EXPECT_NEAR(innerCircle, kDraws / 4, 1000);
    // A mean near the origin rules out a lean to one side, which the counts by radius cannot show.
    EXPECT_LT(mean.magnitude(), 0.01f);
}

TEST(RandomGeneratorTest, SphereSurfaceSamplesAreUnitAndEvenlySpread) {
    RandomGenerator rng(8);
    int upperCap = 0;
    Vector3 mean;
    for (int i = 0; i < kDraws; ++i) {
        const Vector3 d = rng.onUnitSphere();
        ASSERT_NEAR(d.magnitude(), 1.0f, 1e-6f);
        // On a sphere, area is proportional to height, so the slice from z = 0.5 to 1 out of -1 to
        // 1 holds 0.5 / 2 = 1/4. Normalized points from a cube would crowd towards its corners.
        upperCap += d.z > 0.5f;
        mean += d / static_cast<float>(kDraws);
    }
    // The cap above z = 0.5 is a quarter of the sphere's area.
    EXPECT_NEAR(upperCap, kDraws / 4, 1000);
    EXPECT_LT(mean.magnitude(), 0.01f);
}
