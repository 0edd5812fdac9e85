#pragma once
// Random: the engine's one seedable generator, so a seed plus an input script replays
// a session exactly.
#include <cstdint>

#include "platform/math/Vector2.h"
#include "platform/math/Vector3.h"

class Random {
public:
    static void InitState(uint64_t seed);
    // An int in [min, maxExclusive); min when the range is empty.
    static int Range(int min, int maxExclusive);
    // A float in [min, max], both ends included.
    static float Range(float min, float max);
    static float value();
    static Vector3 insideUnitSphere();
    static Vector2 insideUnitCircle();
    static Vector3 onUnitSphere();
};
