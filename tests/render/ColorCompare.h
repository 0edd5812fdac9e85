#pragma once
// Colour comparisons shared by the desktop look tests.
#include <cmath>

#include "platform/math/Color.h"

inline bool Same(Color a, Color b) {
    return std::abs(a.r - b.r) < 1e-4f && std::abs(a.g - b.g) < 1e-4f &&
           std::abs(a.b - b.b) < 1e-4f && std::abs(a.a - b.a) < 1e-4f;
}

inline float Brightness(Color c) {
    return c.r + c.g + c.b;
}
