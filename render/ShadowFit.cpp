#include "render/ShadowFit.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>

#include "platform/math/Mathf.h"
#include "platform/math/Quaternion.h"

namespace {

// The light looks along `lightDir` from a point fixed over the scene's centre, far enough
// back that the whole play area is in front of it.
constexpr float kLightBack = 700;
// Depth kept in front of the box for casters between it and the sun.
constexpr float kCasterRoom = 60;
// Casters and receivers up to this height over the ground are kept in the box.
constexpr float kTallest = 25;

Matrix4x4 OrthoBox(float left, float right, float bottom, float top, float zNear, float zFar) {
    Matrix4x4 m;
    m.m[0] = 2 / (right - left);
    m.m[5] = 2 / (top - bottom);
    m.m[10] = -2 / (zFar - zNear);
    m.m[12] = -(right + left) / (right - left);
    m.m[13] = -(top + bottom) / (top - bottom);
    m.m[14] = -(zFar + zNear) / (zFar - zNear);
    return m;
}

}  // namespace

ShadowFrame ShadowFit::Fit(const ShadowView& view, Vector3 lightDir, int mapSize) {
    Vector3 ahead{view.forward.x, 0, view.forward.z};
    ahead = ahead.magnitude() > 0.01f ? ahead.normalized() : Vector3::forward();
    const Vector3 side = Vector3::Cross(Vector3::up(), ahead).normalized();
    const Vector3 feet{view.eye.x, 0, view.eye.z};
    // The ground strip: from `from` to `to` metres ahead, `halfFrom` and `halfTo` wide.
    float from = kWideAhead - kWideHalf, to = kWideAhead + kWideHalf;
    float halfFrom = kWideHalf, halfTo = kWideHalf;
    if (Narrow(view.fieldOfView)) {
        const float reach = Mathf::Clamp(view.reach, kWideHalf, kLongestReach);
        const float across =
            std::tan(view.fieldOfView * 0.5f * Mathf::Deg2Rad) * std::max(view.aspect, 1.0f);
        from = std::min(20.0f, reach * 0.5f);
        to = reach + 25;
        halfFrom = from * across + 4;
        halfTo = to * across + 4;
    }
    const Quaternion facing = Quaternion::LookRotation(
        lightDir, std::fabs(Vector3::Dot(lightDir, ahead)) > 0.99f ? Vector3::up() : ahead);
    // The engine looks along +z; OpenGL's eye space looks along -z.
    const Matrix4x4 lightView =
        Matrix4x4::Scale({1, 1, -1}) *
        Matrix4x4::Inverse(Matrix4x4::TRS(-lightDir * kLightBack, facing, Vector3::one()));
    float left = 1e9f, right = -1e9f, bottom = 1e9f, top = -1e9f, nearest = 1e9f, farthest = -1e9f;
    for (float along : {from, to})
        for (float across : {-1.0f, 1.0f})
            for (float up : {0.0f, kTallest}) {
                const float half = along == from ? halfFrom : halfTo;
                const Vector3 corner =
                    feet + ahead * along + side * (across * half) + Vector3(0, up, 0);
                const Vector3 p = lightView.MultiplyPoint3x4(corner);
                left = std::min(left, p.x), right = std::max(right, p.x);
                bottom = std::min(bottom, p.y), top = std::max(top, p.y);
                // Eye space looks down -z: depth is -z.
                nearest = std::min(nearest, -p.z), farthest = std::max(farthest, -p.z);
            }
    // Whole texels of the box's own size, so a small move of the eye does not make the
    // shadows' edges crawl.
    const float texelX = (right - left) / mapSize, texelY = (top - bottom) / mapSize;
    left = std::floor(left / texelX) * texelX, right = left + texelX * mapSize;
    bottom = std::floor(bottom / texelY) * texelY, top = bottom + texelY * mapSize;
    const float zNear = std::max(1.0f, nearest - kCasterRoom), zFar = farthest + 5;
    return {OrthoBox(left, right, bottom, top, zNear, zFar) * lightView, zFar - zNear};
}
