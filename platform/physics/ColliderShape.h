#pragma once
// ColliderShape: a collider's solid in world space, the one form every query and contact
// test works on. Boxes are oriented (center, rotation, half extents; the rotation is also
// kept as the box's three world axes, so a ray test projects onto them instead of
// rotating by a quaternion); spheres are a center and a radius; capsules are a segment
// (center +- axis) swept by a radius. Build shapes with Box, Sphere and Capsule.
#include "platform/math/Quaternion.h"
#include "platform/math/Vector3.h"
#include "platform/physics/AabbTree.h"

struct ColliderShape {
    enum class Kind { Box, Sphere, Capsule };

    Kind kind = Kind::Box;
    Vector3 center;
    Quaternion rotation;  // boxes only
    Vector3 boxAxes[3];   // boxes only: rotation applied to x, y and z
    Vector3 halfExtents;  // boxes only
    Vector3 axis;         // capsules only: half the segment, from the center
    float radius = 0;     // spheres and capsules

    static ColliderShape Box(Vector3 center, Quaternion rotation, Vector3 halfExtents);
    static ColliderShape Sphere(Vector3 center, float radius);
    static ColliderShape Capsule(Vector3 center, Vector3 axis, float radius);

    Aabb Bounds() const;
    // The point of the solid nearest to p (p itself when inside).
    Vector3 ClosestPoint(Vector3 p) const;
    // Where a ray with unit `direction` first enters the solid, within maxDistance. A ray
    // that starts inside never hits.
    bool Raycast(Vector3 origin, Vector3 direction, float maxDistance, float& distance,
                 Vector3& normal) const;
    // The farthest point in `direction`; for a box, the middle of the farthest face or edge.
    Vector3 Support(Vector3 direction) const;
    ColliderShape Translated(Vector3 offset) const;

    Vector3 SegmentStart() const { return center - axis; }
    Vector3 SegmentEnd() const { return center + axis; }
};

// The point of segment [a, b] nearest to p.
Vector3 ClosestOnSegment(Vector3 a, Vector3 b, Vector3 p);
