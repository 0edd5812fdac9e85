#include "mission/BulletCam.h"

#include <functional>
#include <utility>

#include "mission/BulletMover.h"
#include "mission/EnemyAi.h"
#include "platform/core/GameObject.h"
#include "platform/kits/fps/FpsWeapon.h"
#include "platform/kits/path/PathFollower.h"
#include "platform/media/Camera.h"
#include "platform/physics/Collider.h"
#include "state/Constants.h"

namespace {

using HitStep = std::function<bool(FpsWeapon&, const RaycastHit&, Vector3, bool)>;

// The weapon's hit step, followed by the final-shot check. A type of its own, so a weapon
// set up twice is not wrapped twice.
struct HitStepWithBulletCam {
    HitStep inner;
    bool operator()(FpsWeapon& weapon, const RaycastHit& hit, Vector3 direction,
                    bool isSecondCast) const {
        // Checked first: the hit step must not see a different count than the check.
        const bool finalShot = !isSecondCast && BulletCam::IsFinalShot(hit);
        const bool carryOn = inner(weapon, hit, direction, isSecondCast);
        if (finalShot) BulletCam::OnWeaponHit(weapon, hit);
        return carryOn;
    }
};

}  // namespace

void BulletCam::AttachTo(FpsWeapon& weapon) {
    if (!weapon.onHitObject || weapon.onHitObject.target<HitStepWithBulletCam>()) return;
    weapon.onHitObject = HitStepWithBulletCam{std::move(weapon.onHitObject)};
}

bool BulletCam::IsFinalShot(const RaycastHit& hit) {
    if (Constants::killCounter != Constants::totalEnemies - 1) return false;
    const Collider* collider = hit.collider.Get();
    if (!collider || !(collider->CompareTag("Flesh") || collider->CompareTag("Head"))) return false;
    return static_cast<bool>(collider->GetComponentInParent<PathFollower>());
}

void BulletCam::OnWeaponHit(FpsWeapon& weapon, const RaycastHit& hit) {
    auto projectile = Object::FindObjectOfType<BulletMover>();
    if (!projectile || projectile->fire) return;
    // The walker may be gone already (the hit step ran first).
    if (const Collider* collider = hit.collider.Get())
        if (auto path = collider->GetComponentInParent<PathFollower>()) Pin(*path);
    Launch(*projectile, weapon.transform().position(), hit.point);
}

void BulletCam::Pin(PathFollower& path) {
    path.Stop();
    if (auto walker = path.GetComponentInParent<EnemyAi>()) walker->enabled = false;
}

void BulletCam::Launch(BulletMover& projectile, Vector3 from, Vector3 hitPoint) {
    Transform& self = projectile.transform();
    self.SetPosition(from);
    self.LookAt(hitPoint);
    ShowCamera(projectile);
    projectile.BulletFired(hitPoint);
}

void BulletCam::ShowCamera(BulletMover& projectile) {
    Transform* child = projectile.transform().Find("Camera");
    if (!child) return;
    child->gameObject().SetActive(true);
    if (auto view = child->GetComponent<Camera>()) {
        view->enabled = true;
        // Drawn after (over) the player's view while it flies.
        if (const Camera* main = Camera::main(); main && main != view.Get())
            view->depth = std::max(view->depth, main->depth + 1);
    }
}
