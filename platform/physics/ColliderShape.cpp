/*
 * Builds box, sphere and capsule solids in world space and answers geometric queries on them:
 * bounds, closest point, ray entry and support point. Raycast hands boxes to a slab test and
 * spheres to a quadratic, and takes a capsule as the earliest hit among its cylinder side and two
 * end spheres. Spheres and capsules share the idea of a core, a point or segment, swept by the
 * radius, so ClosestOnSegment serves both closest points and capsule normals. Ray directions must
 * have unit length, because the quadratics drop the squared-length term.
 */
#include "platform/physics/ColliderShape.h"

#include <algorithm>
#include <cmath>

namespace {
// Entry distance of a ray into a sphere; false when it misses or starts inside.
bool RaySphere(Vector3 origin, Vector3 direction, Vector3 center, float radius, float& t) {
    const Vector3 m = origin - center;
    const float b = Vector3::Dot(m, direction);
    const float c = m.sqrMagnitude() - radius * radius;
    // Negative c means the origin is inside; with c at least 0, a positive b means the ray is
    // heading away from the center.
    if (c < 0) return false;
    if (b > 0) return false;
    const float discriminant = b * b - c;
    if (discriminant < 0) return false;
    // The smaller root is the entry. From 5 units away, aimed at the center of a radius 1 sphere,
    // b = -5 and c = 24, so t = 5 - 1 = 4.
    t = -b - std::sqrt(discriminant);
    return true;
}

// Entry distance into the side of the cylinder around [a, b], within the segment's span.
bool RayCylinderSide(Vector3 origin, Vector3 direction, Vector3 a, Vector3 b, float radius,
                     float& t) {
    const Vector3 ba = b - a;
    const Vector3 oa = origin - a;
    const float baba = ba.sqrMagnitude();
    const float bard = Vector3::Dot(ba, direction);
    const float baoa = Vector3::Dot(ba, oa);
    // The quadratic is scaled by the squared segment length, so the axis is never normalized. With
    // a = (0,0,0), b = (0,2,0), radius 1, origin (5,1,0) and direction (-1,0,0): k2 = 4, k1 = -20,
    // k0 = 96, h = 16, giving t = (20 - 4) / 4 = 4.
    const float k2 = baba - bard * bard;
    if (baba < 1e-12f || k2 < 1e-9f * baba) return false;  // no side, or ray along the axis
    const float k1 = baba * Vector3::Dot(oa, direction) - baoa * bard;
    const float k0 = baba * oa.sqrMagnitude() - baoa * baoa - radius * radius * baba;
    const float h = k1 * k1 - k2 * k0;
    if (h < 0) return false;
    t = (-k1 - std::sqrt(h)) / k2;
    if (t < 0) return false;
    // This is the hit's position along the axis, also scaled by the segment length, so it runs
    // from 0 to baba rather than 0 to 1. Hits beyond the ends are left to the end spheres.
    const float along = baoa + t * bard;
    return along > 0 && along < baba;
}

// Slabs in the box's own frame, reached by projecting onto its stored axes. Starting
// inside (or behind the entry) is no hit, as for every shape.
bool RayBox(const ColliderShape& box, Vector3 origin, Vector3 direction, float maxDistance,
            float& distance, Vector3& normal) {
    const Vector3 offset = origin - box.center;
    const float half[3] = {box.halfExtents.x, box.halfExtents.y, box.halfExtents.z};
    float near = -Mathf::Infinity, far = Mathf::Infinity, nearSign = 0;
    int nearAxis = -1;
    for (int i = 0; i < 3; ++i) {
        const float o = Vector3::Dot(offset, box.boxAxes[i]);
        const float d = Vector3::Dot(direction, box.boxAxes[i]);
        // A ray parallel to this pair of faces cannot cross them: it misses when outside them, and
        // otherwise the axis sets no limit. Skipping it also avoids dividing by almost zero.
        if (std::fabs(d) < 1e-12f) {
            if (std::fabs(o) > half[i]) return false;
            continue;
        }
        // The face the ray comes in through is the one facing against its direction.
        const float facing = d > 0 ? -1.0f : 1.0f;
        const float inverse = 1 / d;
        // With half extent 1, o = -5 and d = 1, facing is -1, so enter = 4 and leave = 6. The ray
        // is inside the box from the latest enter to the earliest leave over the axes.
        const float enter = (facing * half[i] - o) * inverse;
        const float leave = (-facing * half[i] - o) * inverse;
        if (enter > near) {
            near = enter;
            nearAxis = i;
            nearSign = facing;
        }
        far = std::min(far, leave);
    }
    // A negative near covers both a start inside and a box behind the ray; near beyond far means
    // the slabs are not all entered at once. The outputs stay unwritten on a miss.
    if (nearAxis < 0 || near < 0 || near > far || near > maxDistance) return false;
    distance = near;
    normal = box.boxAxes[nearAxis] * nearSign;
    return true;
}
}  // namespace

Vector3 ClosestOnSegment(Vector3 a, Vector3 b, Vector3 p) {
    const Vector3 ab = b - a;
    const float length2 = ab.sqrMagnitude();
    // A segment shrunk to a point would divide by almost zero below.
    if (length2 < 1e-12f) return a;
    const float t = std::clamp(Vector3::Dot(p - a, ab) / length2, 0.0f, 1.0f);
    return a + ab * t;
}

// The rotation must be a unit quaternion, or the stored axes lose their unit length. Half extents
// must not be negative, since ClosestPoint clamps between -h and h.
ColliderShape ColliderShape::Box(Vector3 center, Quaternion rotation, Vector3 halfExtents) {
    ColliderShape s;
    s.kind = Kind::Box;
    s.center = center;
    s.rotation = rotation;
    // The rotation's matrix columns, from the unit quaternion at once.
    const float x = rotation.x, y = rotation.y, z = rotation.z, w = rotation.w;
    s.boxAxes[0] = {1 - 2 * (y * y + z * z), 2 * (x * y + w * z), 2 * (x * z - w * y)};
    s.boxAxes[1] = {2 * (x * y - w * z), 1 - 2 * (x * x + z * z), 2 * (y * z + w * x)};
    s.boxAxes[2] = {2 * (x * z + w * y), 2 * (y * z - w * x), 1 - 2 * (x * x + y * y)};
    s.halfExtents = halfExtents;
    return s;
}

ColliderShape ColliderShape::Sphere(Vector3 center, float radius) {
    ColliderShape s;
    s.kind = Kind::Sphere;
    s.center = center;
    s.radius = radius;
    return s;
}

ColliderShape ColliderShape::Capsule(Vector3 center, Vector3 axis, float radius) {
    ColliderShape s;
    s.kind = Kind::Capsule;
    s.center = center;
    s.axis = axis;
    s.radius = radius;
    return s;
}

Aabb ColliderShape::Bounds() const {
    switch (kind) {
        case Kind::Box: {
            const Vector3 ax = boxAxes[0] * halfExtents.x;
            const Vector3 ay = boxAxes[1] * halfExtents.y;
            const Vector3 az = boxAxes[2] * halfExtents.z;
            // Each world axis sums the absolute reach of the three box axes. A cube of half extent
            // 1 turned 45 degrees about y reaches about 1.414 along x and z.
            const Vector3 e(std::fabs(ax.x) + std::fabs(ay.x) + std::fabs(az.x),
                            std::fabs(ax.y) + std::fabs(ay.y) + std::fabs(az.y),
                            std::fabs(ax.z) + std::fabs(ay.z) + std::fabs(az.z));
            return {center - e, center + e};
        }
        case Kind::Sphere: {
            const Vector3 r(radius, radius, radius);
            return {center - r, center + r};
        }
        case Kind::Capsule: {
            const Vector3 r(radius, radius, radius);
            const Vector3 a = SegmentStart(), b = SegmentEnd();
            return {Vector3::Min(a, b) - r, Vector3::Max(a, b) + r};
        }
    }
    return {center, center};
}

Vector3 ColliderShape::ClosestPoint(Vector3 p) const {
    if (kind == Kind::Box) {
        const Vector3 local = Quaternion::Inverse(rotation) * (p - center);
        const Vector3 clamped(std::clamp(local.x, -halfExtents.x, halfExtents.x),
                              std::clamp(local.y, -halfExtents.y, halfExtents.y),
                              std::clamp(local.z, -halfExtents.z, halfExtents.z));
        return center + rotation * clamped;
    }
    const Vector3 core =
        kind == Kind::Sphere ? center : ClosestOnSegment(SegmentStart(), SegmentEnd(), p);
    const Vector3 out = p - core;
    const float distance = out.magnitude();
    // Returning here also keeps a point lying exactly on the core from dividing by zero below.
    if (distance <= radius) return p;
    return core + out * (radius / distance);
}

bool ColliderShape::Raycast(Vector3 origin, Vector3 direction, float maxDistance, float& distance,
                            Vector3& normal) const {
    if (kind == Kind::Box) return RayBox(*this, origin, direction, maxDistance, distance, normal);
    float t = 0;
    if (kind == Kind::Sphere) {
        if (!RaySphere(origin, direction, center, radius, t) || t > maxDistance) return false;
        distance = t;
        normal = (origin + direction * t - center).normalized();
        return true;
    }
    const Vector3 a = SegmentStart(), b = SegmentEnd();
    const Vector3 nearest = ClosestOnSegment(a, b, origin);
    // An origin inside the cylinder part may still lie outside an end sphere, whose entry would
    // then count as a hit, so the whole capsule is checked first.
    if ((origin - nearest).sqrMagnitude() < radius * radius) return false;
    float best = Mathf::Infinity;
    if (RayCylinderSide(origin, direction, a, b, radius, t)) best = std::min(best, t);
    if (RaySphere(origin, direction, a, radius, t)) best = std::min(best, t);
    if (RaySphere(origin, direction, b, radius, t)) best = std::min(best, t);
    if (best == Mathf::Infinity || best > maxDistance) return false;
    distance = best;
    const Vector3 point = origin + direction * best;
    normal = (point - ClosestOnSegment(a, b, point)).normalized();
    return true;
}

Vector3 ColliderShape::Support(Vector3 direction) const {
    if (kind == Kind::Box) {
        const Vector3 local = Quaternion::Inverse(rotation) * direction;
        Vector3 corner;
        // Components near zero pick the middle instead of a corner. Straight up on an unrotated
        // box gives (0, halfExtents.y, 0), the center of the top face, rather than a corner chosen
        // by rounding noise.
        for (int i = 0; i < 3; ++i)
            corner[i] =
                std::fabs(local[i]) < 1e-3f ? 0.0f : (local[i] > 0 ? 1.0f : -1.0f) * halfExtents[i];
        return center + rotation * corner;
    }
    const Vector3 unit = direction.normalized();
    Vector3 core = center;
    if (kind == Kind::Capsule) {
        const float along = Vector3::Dot(axis, unit);
        // A direction nearly square to the axis keeps the center as core, giving the middle of the
        // side.
        if (along > 1e-4f)
            core = SegmentEnd();
        else if (along < -1e-4f)
            core = SegmentStart();
    }
    return core + unit * radius;
}

// Axes, rotation and segment are stored relative to the center, so moving the center moves the
// whole solid.
ColliderShape ColliderShape::Translated(Vector3 offset) const {
    ColliderShape moved = *this;
    moved.center += offset;
    return moved;
}
