#pragma once
// BulletCam: the final shot. While exactly one kill is missing, a weapon ray that hits a
// walker's body or head (a collider tagged "Flesh" or "Head" with a path-follow parent)
// also launches the scene's bullet-camera projectile (BulletMover) from the weapon toward
// the hit point. The hit step itself is unchanged (it kills no walker at that moment); the
// projectile makes the kill on impact, so the mission ends as usual. The projectile's own
// slow flight is the slow motion: the time scale is not touched.
//
// At the launch the walker is pinned where it was hit (path stopped, walker disabled, as a
// head hit does), so the projectile cannot miss a walker that moved on; the projectile's
// "Camera" child is shown and its camera drawn over the main one while it flies. One
// projectile flies at a time: a scene without one, or with one already launched, keeps
// the ordinary last shot.
#include "platform/math/Vector3.h"

class BulletMover;
class FpsWeapon;
class PathFollower;
struct RaycastHit;

class BulletCam {
public:
    // Wraps the weapon's hit step (once) so each of its hits is checked for the final
    // shot. A weapon without the game's hit step is left as it is.
    static void AttachTo(FpsWeapon& weapon);
    // The final-shot check for one ray hit of `weapon`.
    static void OnWeaponHit(FpsWeapon& weapon, const RaycastHit& hit);
    static bool IsFinalShot(const RaycastHit& hit);
    static void Launch(BulletMover& projectile, Vector3 from, Vector3 hitPoint);

private:
    static void Pin(PathFollower& path);
    static void ShowCamera(BulletMover& projectile);
};
