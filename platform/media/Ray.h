#pragma once
// Ray: an origin and a unit direction, as a camera casts through a screen point.
#include "platform/math/Vector3.h"

struct Ray {
    Vector3 origin;
    Vector3 direction{0, 0, 1};

    Ray() = default;
    Ray(Vector3 origin, Vector3 direction) : origin(origin), direction(direction.normalized()) {}
    Vector3 GetPoint(float distance) const { return origin + direction * distance; }
};
