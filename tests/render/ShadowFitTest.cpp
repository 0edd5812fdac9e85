// The sun's shadow map covers what the view shows: the ground near and ahead of a wide
// view at a fine scale, and, for a narrowed view (the scope), the far point it looks at
// and the ground around it, whatever the heading and the sun.
#include <gtest/gtest.h>

#include <cmath>

#include "render/ShadowFit.h"

namespace {

bool InMap(const ShadowFrame& frame, Vector3 world) {
    const Vector3 p = frame.lightViewProj.MultiplyPoint(world);
    return std::fabs(p.x) < 1 && std::fabs(p.y) < 1 && p.z > -1 && p.z < 1;
}

// Metres of ground across one texel of the map, along the world's x.
float TexelAcross(const ShadowFrame& frame, Vector3 at, int mapSize) {
    const Vector3 a = frame.lightViewProj.MultiplyPoint(at);
    const Vector3 b = frame.lightViewProj.MultiplyPoint(at + Vector3(1, 0, 0));
    const float perMetre = Vector3(b.x - a.x, b.y - a.y, 0).magnitude() * mapSize / 2;
    return 1 / perMetre;
}

TEST(ShadowFitTest, TheMapCoversTheGroundTheViewShows) {
    constexpr int kMap = 1024;
    const Vector3 suns[] = {Vector3(-0.32f, -0.77f, 0.56f).normalized(),
                            Vector3(0.6f, -0.5f, 0.2f).normalized(), Vector3(0, -1, 0)};
    for (const Vector3 sun : suns)
        for (float heading : {0.0f, 90.0f, 225.0f}) {
            SCOPED_TRACE(testing::Message() << "heading " << heading << ", sun " << sun.x);
            const float yaw = heading * 3.14159265f / 180;
            const Vector3 ahead{std::sin(yaw), 0, std::cos(yaw)};
            const Vector3 eye{30, 1.6f, -60};
            const Vector3 feet{eye.x, 0, eye.z};
            // Wide: the ground at the feet and 90 m ahead, fine enough for people.
            const ShadowFrame wide = ShadowFit::Fit({eye, ahead, 60, 16.0f / 9, 0}, sun, kMap);
            EXPECT_TRUE(InMap(wide, feet + ahead * 2.0f));
            EXPECT_TRUE(InMap(wide, feet + ahead * 90.0f));
            EXPECT_LT(TexelAcross(wide, feet + ahead * 40.0f, kMap), 0.25f);
            // Through the scope at a soldier 200 m off: the soldier, the ground round him
            // and his head's height are in the map.
            const Vector3 target = feet + ahead * 200.0f;
            const Vector3 look = (target + Vector3(0, 1.2f, 0) - eye).normalized();
            const ShadowFrame scope = ShadowFit::Fit({eye, look, 10, 16.0f / 9, 200}, sun, kMap);
            for (Vector3 p : {target, target + Vector3(0, 1.8f, 0), target + ahead * 15.0f,
                              feet + ahead * 60.0f})
                EXPECT_TRUE(InMap(scope, p)) << p.x << ", " << p.y << ", " << p.z;
            EXPECT_FALSE(InMap(wide, target)) << "the wide view's map stays near";
        }
}

}  // namespace
