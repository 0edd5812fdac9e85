/*
 * Poses the rifle for one frame from how long ago it fired and how far its reload has run, then
 * adds its parts to a draw list as boxes, cylinders, spheres and quads. Hold gives the rifle's
 * place in camera space; Add applies the camera's matrix on top, so the parts below are given in
 * the rifle's own axes with +z down the barrel. Nothing is kept between calls: the motion comes
 * wholly from HeldWeapon, where a negative sinceShot or reload turns that motion off.
 */
#include "render/ViewRifle.h"

#include <cmath>

#include "platform/math/Mathf.h"

namespace {

constexpr float kRifleKickSeconds = 0.28f, kRifleFlashSeconds = 0.06f;

// The mesh is taken as 2 high with a radius of 0.5, hence half the length and twice the radius:
// the 0.55 long barrel gets a y scale of 0.275.
Matrix4x4 RifleTube(Vector3 centre, float length, float radius) {
    // The cylinder mesh stands along y; turned to lie along the barrel (+z).
    return Matrix4x4::TRS(centre, Quaternion::Euler(90, 0, 0),
                          {radius * 2, length / 2, radius * 2});
}

}  // namespace

Matrix4x4 ViewRifle::Hold(const HeldWeapon& weapon) {
    Vector3 at{0.14f, -0.15f, 0.56f};
    Quaternion turn = Quaternion::Euler(-2, -4, 0);
    // The kick is strongest at once and eases out with the square of the time left: at 0 s it is
    // 1, at 0.14 s k is 0.5 and the kick 0.25, so the rifle sits 0.0225 back.
    if (weapon.sinceShot >= 0 && weapon.sinceShot < kRifleKickSeconds) {
        const float k = 1 - weapon.sinceShot / kRifleKickSeconds;
        const float kick = k * k;
        at.z -= 0.09f * kick;
        at.y += 0.015f * kick;
        turn = turn * Quaternion::Euler(-9 * kick, 0, 0);
    }
    if (weapon.reload >= 0) {
        // Half a sine wave: 0 at both ends of the reload and 1 halfway, so the rifle returns to
        // its hold without a jump.
        const float dip = std::sin(weapon.reload * Mathf::PI);
        at.y -= 0.12f * dip;
        turn = turn * Quaternion::Euler(22 * dip, 0, -28 * dip);
    }
    // The scale of 0.8 shrinks the offsets and sizes of the parts in Add, but not `at` itself.
    return Matrix4x4::TRS(at, turn, Vector3::one() * 0.8f);
}

void ViewRifle::Add(const HeldWeapon& weapon, const Matrix4x4& cameraToWorld, DrawList& list) {
    const Matrix4x4 hold = cameraToWorld * Hold(weapon);
    const SurfaceLook metal{Surface::Metal, Surface::Metal, WorldInstance::kNoShadow};
    const SurfaceLook wood{Surface::Planks, Surface::Planks, WorldInstance::kNoShadow};
    const SurfaceLook cloth{Surface::Cloth, Surface::Cloth, WorldInstance::kNoShadow};
    const Color steel{0.2f, 0.21f, 0.23f, 1}, stock{0.42f, 0.3f, 0.18f, 1};
    auto box = [&](Vector3 c, Vector3 s, Color color, const SurfaceLook& look) {
        list.Add(WorldPass::Opaque, WorldMesh::Box,
                 hold * Matrix4x4::TRS(c, Quaternion::identity(), s), color, look);
    };
    auto tube = [&](Vector3 c, float length, float radius, Color color) {
        list.Add(WorldPass::Opaque, WorldMesh::Cylinder, hold * RifleTube(c, length, radius), color,
                 metal);
    };
    box({0, -0.02f, -0.18f}, {0.05f, 0.09f, 0.3f}, stock, wood);        // stock
    box({0, 0, 0.08f}, {0.055f, 0.065f, 0.3f}, steel, metal);           // receiver
    box({0, -0.025f, 0.32f}, {0.06f, 0.045f, 0.26f}, stock, wood);      // fore-end
    tube({0, 0.01f, 0.5f}, 0.55f, 0.011f, steel);                       // barrel
    tube({0, 0.01f, 0.79f}, 0.05f, 0.017f, steel * 0.8f);               // muzzle brake
    tube({0, 0.07f, 0.1f}, 0.3f, 0.022f, {0.1f, 0.1f, 0.11f, 1});       // scope
    tube({0, 0.07f, -0.05f}, 0.06f, 0.028f, {0.1f, 0.1f, 0.11f, 1});    // eyepiece
    tube({0, 0.07f, 0.26f}, 0.06f, 0.03f, {0.1f, 0.1f, 0.11f, 1});      // objective
    box({0, 0.045f, 0.1f}, {0.02f, 0.03f, 0.12f}, steel, metal);        // mount
    box({0.04f, 0.01f, 0.02f}, {0.05f, 0.012f, 0.012f}, steel, metal);  // bolt handle
    // The magazine drops out and comes back during a reload.
    const float out = weapon.reload >= 0 ? std::sin(weapon.reload * Mathf::PI) * 0.22f : 0;
    box({0, -0.07f - out, 0.1f}, {0.04f, 0.08f, 0.09f}, steel * 0.7f, metal);
    // The shooter's gloved hands on the grip and under the fore-end.
    const Color glove{0.16f, 0.14f, 0.12f, 1};
    list.Add(WorldPass::Opaque, WorldMesh::Sphere,
             hold * Matrix4x4::TRS({0.01f, -0.06f, -0.02f}, Quaternion::identity(),
                                   {0.07f, 0.09f, 0.1f}),
             glove, cloth);
    list.Add(WorldPass::Opaque, WorldMesh::Sphere,
             hold * Matrix4x4::TRS({-0.01f, -0.05f, 0.32f}, Quaternion::identity(),
                                   {0.08f, 0.07f, 0.11f}),
             glove, cloth);
    if (weapon.sinceShot >= 0 && weapon.sinceShot < kRifleFlashSeconds) {
        const SurfaceLook glow{Surface::Plain, Surface::Plain,
                               WorldInstance::kUnlit + WorldInstance::kNoShadow};
        // The quad's height is laid along the barrel, then rolled about it in steps of 45 degrees,
        // so the four blades form a star seen from behind and still show from the side.
        for (float roll : {0.0f, 45.0f, 90.0f, 135.0f})
            list.Add(WorldPass::Opaque, WorldMesh::Quad,
                     hold * Matrix4x4::TRS({0, 0.01f, 0.86f},
                                           Quaternion::AngleAxis(roll, Vector3::forward()) *
                                               Quaternion::Euler(90, 0, 0),
                                           {0.05f, 0.18f, 1}),
                     {1, 0.8f, 0.35f, 1}, glow);
    }
}
