#pragma once
// ShapeContact: how two world shapes touch. `depth` is the overlap along `normal`
// (positive when they interpenetrate, negative for a gap); `normal` points from the first
// shape toward the second, so moving the second by normal * depth separates them.
#include "platform/physics/ColliderShape.h"

struct ShapeContact {
    Vector3 normal{0, 1, 0};
    float depth = 0;
    Vector3 point;  // a point between the two surfaces

    // Fills `out` and returns true when the shapes overlap or lie within `margin` of each
    // other; false otherwise (`out` then holds nothing useful).
    static bool Between(const ColliderShape& a, const ColliderShape& b, float margin,
                        ShapeContact& out);
};
