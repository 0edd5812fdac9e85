#pragma once
// RandomGenerator: a small seedable generator (xoshiro128**, seeded through splitmix64)
// with its own mappings to ranges, so one seed gives the same sequence with every
// compiler and standard library. Not for cryptography.
#include <cstdint>

#include "platform/math/Vector2.h"
#include "platform/math/Vector3.h"

class RandomGenerator {
public:
    explicit RandomGenerator(uint64_t seed = 0) { Seed(seed); }

    // Restarts the sequence for this seed.
    void Seed(uint64_t seed);
    // The next raw 32 bits.
    uint32_t NextUInt();
    // Uniform int in [min, maxExclusive), without modulo bias; min when max <= min.
    int Range(int min, int maxExclusive);
    // Uniform float between the two bounds, both included, in either order.
    float Range(float min, float max);
    // Uniform float in [0, 1], both ends included.
    float value();
    // Uniform point inside (or on) the unit sphere.
    Vector3 insideUnitSphere();
    // Uniform point inside (or on) the unit circle.
    Vector2 insideUnitCircle();
    // Uniform unit-length direction.
    Vector3 onUnitSphere();

private:
    uint32_t state[4] = {};
};
