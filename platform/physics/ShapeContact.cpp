#include "platform/physics/ShapeContact.h"

#include <algorithm>
#include <cmath>

namespace {
using Kind = ColliderShape::Kind;

ShapeContact Flipped(ShapeContact c) {
    c.normal = -c.normal;
    return c;
}

// Two balls; `fallback` is the normal when their centers coincide.
bool Balls(Vector3 ca, float ra, Vector3 cb, float rb, float margin, ShapeContact& out,
           Vector3 fallback = Vector3::up()) {
    const Vector3 d = cb - ca;
    const float distance = d.magnitude();
    out.depth = ra + rb - distance;
    if (out.depth < -margin) return false;
    out.normal = distance > 1e-6f ? d / distance : fallback;
    out.point = ca + out.normal * (ra - out.depth * 0.5f);
    return true;
}

// A box (first) against a ball.
bool BoxBall(const ColliderShape& box, Vector3 c, float r, float margin, ShapeContact& out) {
    const Quaternion inverse = Quaternion::Inverse(box.rotation);
    const Vector3 local = inverse * (c - box.center);
    const Vector3& h = box.halfExtents;
    const Vector3 clamped(std::clamp(local.x, -h.x, h.x), std::clamp(local.y, -h.y, h.y),
                          std::clamp(local.z, -h.z, h.z));
    const Vector3 gap = local - clamped;
    const float distance = gap.magnitude();
    if (distance > 1e-6f) {
        out.depth = r - distance;
        if (out.depth < -margin) return false;
        out.normal = box.rotation * (gap / distance);
        out.point = box.center + box.rotation * clamped;
        return true;
    }
    // The center is inside: leave through the nearest face.
    int axis = 0;
    float least = Mathf::Infinity;
    for (int i = 0; i < 3; ++i) {
        const float room = h[i] - std::fabs(local[i]);
        if (room < least) {
            least = room;
            axis = i;
        }
    }
    Vector3 n;
    n[axis] = local[axis] >= 0 ? 1.0f : -1.0f;
    Vector3 face = local;
    face[axis] = n[axis] * h[axis];
    out.depth = r + least;
    out.normal = box.rotation * n;
    out.point = box.center + box.rotation * face;
    return true;
}

// Closest points of segments [p1, q1] and [p2, q2].
void SegmentPair(Vector3 p1, Vector3 q1, Vector3 p2, Vector3 q2, Vector3& c1, Vector3& c2) {
    const Vector3 d1 = q1 - p1, d2 = q2 - p2, r = p1 - p2;
    const float a = d1.sqrMagnitude(), e = d2.sqrMagnitude(), f = Vector3::Dot(d2, r);
    float s = 0, t = 0;
    if (a < 1e-12f && e < 1e-12f) {
        c1 = p1;
        c2 = p2;
        return;
    }
    if (a < 1e-12f) {
        t = std::clamp(f / e, 0.0f, 1.0f);
    } else {
        const float c = Vector3::Dot(d1, r);
        if (e < 1e-12f) {
            s = std::clamp(-c / a, 0.0f, 1.0f);
        } else {
            const float b = Vector3::Dot(d1, d2);
            const float denom = a * e - b * b;
            s = denom > 1e-12f ? std::clamp((b * f - c * e) / denom, 0.0f, 1.0f) : 0.0f;
            t = (b * s + f) / e;
            if (t < 0) {
                t = 0;
                s = std::clamp(-c / a, 0.0f, 1.0f);
            } else if (t > 1) {
                t = 1;
                s = std::clamp((b - c) / a, 0.0f, 1.0f);
            }
        }
    }
    c1 = p1 + d1 * s;
    c2 = p2 + d2 * t;
}

// A box's world axes, scaled by its half extents.
struct BoxFrame {
    Vector3 axis[3];  // unit axes
    Vector3 half;

    explicit BoxFrame(const ColliderShape& box) : half(box.halfExtents) {
        axis[0] = box.rotation * Vector3::right();
        axis[1] = box.rotation * Vector3::up();
        axis[2] = box.rotation * Vector3::forward();
    }
    // Half the box's extent along the unit direction n.
    float RadiusAlong(Vector3 n) const {
        return half.x * std::fabs(Vector3::Dot(axis[0], n)) +
               half.y * std::fabs(Vector3::Dot(axis[1], n)) +
               half.z * std::fabs(Vector3::Dot(axis[2], n));
    }
};

// Separating-axis test of two boxes; the axis of least overlap is the push direction.
bool BoxBox(const ColliderShape& a, const ColliderShape& b, float margin, ShapeContact& out) {
    const BoxFrame fa(a), fb(b);
    const Vector3 between = b.center - a.center;
    float bestFace = Mathf::Infinity, bestEdge = Mathf::Infinity;
    Vector3 faceNormal, edgeNormal;
    // False as soon as an axis separates the boxes by more than the margin.
    auto test = [&](Vector3 n, bool face) {
        const float along = Vector3::Dot(between, n);
        const float overlap = fa.RadiusAlong(n) + fb.RadiusAlong(n) - std::fabs(along);
        if (overlap < -margin) return false;
        float& best = face ? bestFace : bestEdge;
        if (overlap < best) {
            best = overlap;
            (face ? faceNormal : edgeNormal) = along >= 0 ? n : -n;
        }
        return true;
    };
    for (const Vector3& n : fa.axis)
        if (!test(n, true)) return false;
    for (const Vector3& n : fb.axis)
        if (!test(n, true)) return false;
    for (const Vector3& u : fa.axis) {
        for (const Vector3& v : fb.axis) {
            const Vector3 cross = Vector3::Cross(u, v);
            const float length = cross.magnitude();
            if (length > 1e-4f && !test(cross / length, false)) return false;
        }
    }
    // Face axes win near ties, so a resting box gets a steady face normal.
    const bool useEdge = bestEdge < bestFace * 0.95f - 0.01f;
    out.depth = useEdge ? bestEdge : bestFace;
    out.normal = useEdge ? edgeNormal : faceNormal;
    out.point = b.Support(-out.normal) + out.normal * (out.depth * 0.5f);
    return true;
}

// The point of segment [p, q] nearest the box, and the box point nearest to it, all in
// the box's own frame (an axis-aligned box of half extents h around the origin).
void NearestOnSegmentToBox(Vector3 h, Vector3 p, Vector3 q, Vector3& onSegment, Vector3& onBox) {
    auto clamp = [&](Vector3 x) {
        return Vector3(std::clamp(x.x, -h.x, h.x), std::clamp(x.y, -h.y, h.y),
                       std::clamp(x.z, -h.z, h.z));
    };
    // The distance is convex along the segment: a golden-section search finds its
    // minimum, and the ends are checked since the search never lands on them.
    auto distance2 = [&](float t) {
        const Vector3 x = p + (q - p) * t;
        return (x - clamp(x)).sqrMagnitude();
    };
    constexpr float kGolden = 0.6180339887f;
    float lo = 0, hi = 1;
    float m1 = hi - kGolden * (hi - lo), m2 = lo + kGolden * (hi - lo);
    float f1 = distance2(m1), f2 = distance2(m2);
    for (int i = 0; i < 24; ++i) {
        if (f1 <= f2) {
            hi = m2;
            m2 = m1;
            f2 = f1;
            m1 = hi - kGolden * (hi - lo);
            f1 = distance2(m1);
        } else {
            lo = m1;
            m1 = m2;
            f1 = f2;
            m2 = lo + kGolden * (hi - lo);
            f2 = distance2(m2);
        }
    }
    float best = (lo + hi) * 0.5f, bestValue = distance2(best);
    for (float end : {0.0f, 1.0f}) {
        const float value = distance2(end);
        if (value < bestValue) {
            best = end;
            bestValue = value;
        }
    }
    onSegment = p + (q - p) * best;
    onBox = clamp(onSegment);
    // Where the distance is flat along the segment the search may stop at the edge of the
    // flat part; projecting back and forth settles on a pair square to both.
    for (int i = 0; i < 4; ++i) {
        onSegment = ClosestOnSegment(p, q, onBox);
        onBox = clamp(onSegment);
    }
}

// A box (first) against a capsule.
bool BoxCapsule(const ColliderShape& box, const ColliderShape& capsule, float margin,
                ShapeContact& out) {
    const Vector3 p = capsule.SegmentStart(), q = capsule.SegmentEnd();
    const Quaternion inverse = Quaternion::Inverse(box.rotation);
    Vector3 localSegment, localBox;
    NearestOnSegmentToBox(box.halfExtents, inverse * (p - box.center), inverse * (q - box.center),
                          localSegment, localBox);
    const Vector3 nearest = box.center + box.rotation * localSegment;
    if ((localSegment - localBox).sqrMagnitude() > 1e-12f)
        return BoxBall(box, nearest, capsule.radius, margin, out);
    // The segment cuts the box: push along the axis of least overlap.
    const BoxFrame frame(box);
    Vector3 axes[6];
    int count = 0;
    const Vector3 along = (q - p).normalized();
    for (int i = 0; i < 3; ++i) axes[count++] = frame.axis[i];
    for (int i = 0; i < 3; ++i) {
        const Vector3 cross = Vector3::Cross(along, frame.axis[i]);
        const float length = cross.magnitude();
        if (length > 1e-4f) axes[count++] = cross / length;
    }
    float best = Mathf::Infinity;
    for (int k = 0; k < count; ++k) {
        const Vector3 n = axes[k];
        const float pa = Vector3::Dot(p, n), qa = Vector3::Dot(q, n);
        const float capLo = std::min(pa, qa) - capsule.radius;
        const float capHi = std::max(pa, qa) + capsule.radius;
        const float c = Vector3::Dot(box.center, n), r = frame.RadiusAlong(n);
        const float overlap = std::min(capHi, c + r) - std::max(capLo, c - r);
        if (overlap < best) {
            best = overlap;
            const bool capsuleAbove = (capLo + capHi) * 0.5f >= c;
            out.normal = capsuleAbove ? n : -n;
        }
    }
    out.depth = best;
    out.point = nearest;
    return true;
}

bool CapsuleBall(const ColliderShape& capsule, Vector3 c, float r, float margin,
                 ShapeContact& out) {
    const Vector3 core = ClosestOnSegment(capsule.SegmentStart(), capsule.SegmentEnd(), c);
    return Balls(core, capsule.radius, c, r, margin, out);
}

bool CapsuleCapsule(const ColliderShape& a, const ColliderShape& b, float margin,
                    ShapeContact& out) {
    Vector3 ca, cb;
    SegmentPair(a.SegmentStart(), a.SegmentEnd(), b.SegmentStart(), b.SegmentEnd(), ca, cb);
    return Balls(ca, a.radius, cb, b.radius, margin, out);
}
}  // namespace

bool ShapeContact::Between(const ColliderShape& a, const ColliderShape& b, float margin,
                           ShapeContact& out) {
    // Each pair is written once with the "lower" kind first; the rest flip it.
    auto flip = [&](bool touching) {
        if (touching) out = Flipped(out);
        return touching;
    };
    switch (a.kind) {
        case Kind::Box:
            if (b.kind == Kind::Box) return BoxBox(a, b, margin, out);
            if (b.kind == Kind::Sphere) return BoxBall(a, b.center, b.radius, margin, out);
            return BoxCapsule(a, b, margin, out);
        case Kind::Sphere:
            if (b.kind == Kind::Box) return flip(BoxBall(b, a.center, a.radius, margin, out));
            if (b.kind == Kind::Sphere)
                return Balls(a.center, a.radius, b.center, b.radius, margin, out);
            return flip(CapsuleBall(b, a.center, a.radius, margin, out));
        case Kind::Capsule:
            if (b.kind == Kind::Box) return flip(BoxCapsule(b, a, margin, out));
            if (b.kind == Kind::Sphere) return CapsuleBall(a, b.center, b.radius, margin, out);
            return CapsuleCapsule(a, b, margin, out);
    }
    return false;
}
