#include "platform/math/RandomGenerator.h"

// Replays must not depend on whether the compiler fuses a * b + c into one FMA. GCC in
// ISO mode (-std=c++20) never fuses; clang needs telling.
#ifdef __clang__
#pragma clang fp contract(off)
#endif

namespace {

uint64_t SplitMix64(uint64_t& x) {
    uint64_t z = (x += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

uint32_t Rotl(uint32_t x, int k) {
    return (x << k) | (x >> (32 - k));
}

// Coordinates are drawn on an integer grid of 2 * kGrid + 1 steps per axis so that
// the accept/reject test of the unit-ball samplers is exact integer arithmetic.
constexpr int64_t kGrid = (1 << 24) - 1;

int64_t GridCoordinate(RandomGenerator& rng) {
    const int64_t u = rng.NextUInt() >> 8;  // 24 bits: [0, kGrid]
    return 2 * u - kGrid;                   // odd values in [-kGrid, kGrid]
}

float GridToFloat(int64_t c) {
    return static_cast<float>(c) / static_cast<float>(kGrid);
}

}  // namespace

void RandomGenerator::Seed(uint64_t seed) {
    uint64_t x = seed;
    const uint64_t a = SplitMix64(x);
    const uint64_t b = SplitMix64(x);
    state[0] = static_cast<uint32_t>(a);
    state[1] = static_cast<uint32_t>(a >> 32);
    state[2] = static_cast<uint32_t>(b);
    state[3] = static_cast<uint32_t>(b >> 32);
    // An all-zero state would only ever yield zeros.
    if ((state[0] | state[1] | state[2] | state[3]) == 0) state[0] = 1;
}

uint32_t RandomGenerator::NextUInt() {
    const uint32_t result = Rotl(state[1] * 5, 7) * 9;
    const uint32_t t = state[1] << 9;
    state[2] ^= state[0];
    state[3] ^= state[1];
    state[1] ^= state[2];
    state[0] ^= state[3];
    state[2] ^= t;
    state[3] = Rotl(state[3], 11);
    return result;
}

int RandomGenerator::Range(int min, int maxExclusive) {
    if (maxExclusive <= min) return min;
    const uint32_t span =
        static_cast<uint32_t>(static_cast<int64_t>(maxExclusive) - static_cast<int64_t>(min));
    // Lemire's multiply-shift; the rejection of the low remainder removes the bias.
    uint64_t product = static_cast<uint64_t>(NextUInt()) * span;
    uint32_t low = static_cast<uint32_t>(product);
    if (low < span) {
        const uint32_t threshold = (0u - span) % span;
        while (low < threshold) {
            product = static_cast<uint64_t>(NextUInt()) * span;
            low = static_cast<uint32_t>(product);
        }
    }
    return static_cast<int>(static_cast<int64_t>(min) + static_cast<int64_t>(product >> 32));
}

float RandomGenerator::Range(float min, float max) {
    const float t = value();
    const float result = min + (max - min) * t;
    // Rounding in the blend may step one ulp past a bound; keep the promise.
    const float lo = min < max ? min : max;
    const float hi = min < max ? max : min;
    return Mathf::Clamp(result, lo, hi);
}

float RandomGenerator::value() {
    // 24 bits fill a float's mantissa; dividing by 2^24 - 1 reaches 1 exactly.
    return static_cast<float>(NextUInt() >> 8) / static_cast<float>(kGrid);
}

Vector3 RandomGenerator::insideUnitSphere() {
    for (;;) {
        const int64_t x = GridCoordinate(*this), y = GridCoordinate(*this),
                      z = GridCoordinate(*this);
        if (x * x + y * y + z * z <= kGrid * kGrid) {
            return {GridToFloat(x), GridToFloat(y), GridToFloat(z)};
        }
    }
}

Vector2 RandomGenerator::insideUnitCircle() {
    for (;;) {
        const int64_t x = GridCoordinate(*this), y = GridCoordinate(*this);
        if (x * x + y * y <= kGrid * kGrid) return {GridToFloat(x), GridToFloat(y)};
    }
}

Vector3 RandomGenerator::onUnitSphere() {
    for (;;) {
        const int64_t x = GridCoordinate(*this), y = GridCoordinate(*this),
                      z = GridCoordinate(*this);
        const int64_t sqrLength = x * x + y * y + z * z;
        // Points very near the centre would make the direction coarse; draw again.
        if (sqrLength > kGrid * kGrid || sqrLength < kGrid * kGrid / 64) continue;
        const double length = std::sqrt(static_cast<double>(sqrLength));
        return {static_cast<float>(x / length), static_cast<float>(y / length),
                static_cast<float>(z / length)};
    }
}
