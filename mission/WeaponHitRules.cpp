/*
 * Decides what a weapon's ray or an explosion does to the object it reaches, through callbacks
 * that Install arranges for the kit's weapons and explosives. HitObject routes the damage by layer
 * and then applies the head-shot rule, whose result tells the kit whether to go on to its impact.
 * BlastReach works apart from that path. The kill counter and the enemy total in Constants gate
 * several steps, and each gate reads them afresh.
 */
#include "mission/WeaponHitRules.h"

#include "mission/EnemyAi.h"
#include "mission/MissionKitRules.h"
#include "mission/SceneUIManager.h"
#include "platform/kits/fps/BreakableObject.h"
#include "platform/kits/fps/ExplosiveObject.h"
#include "platform/kits/fps/FallingProp.h"
#include "platform/kits/fps/FpsKitHooks.h"
#include "platform/kits/fps/FpsWeapon.h"
#include "platform/kits/fps/HitMarker.h"
#include "platform/kits/fps/LocationDamage.h"
#include "platform/kits/fps/Mine.h"
#include "platform/kits/fps/NpcAi.h"
#include "platform/kits/fps/NpcDamage.h"
#include "platform/kits/path/PathFollower.h"
#include "platform/kits/tactical/SoldierHitBox.h"
#include "platform/physics/Collider.h"
#include "state/Constants.h"

namespace {

// False only when the two are equal: 9 kills of 10 gives true, 10 of 10 gives false.
bool KillsRemain() {
    return Constants::killCounter != Constants::totalEnemies;
}

// Tests each link before following it, so a missing component or a missing AI counts as not
// running.
bool AiRuns(const NpcDamage* npc) {
    return npc && npc->ai && npc->ai->enabled;
}

// Stops the walker's path and switches the walker off; with `kill`, it dies first.
void StopWalker(GameObject& part, PathFollower& path, bool kill) {
    // The path stops even when no EnemyAi is found above the part.
    path.Stop();
    auto walker = part.GetComponentInParent<EnemyAi>();
    if (!walker) return;
    // Die runs while the walker is still enabled, and the switch-off follows it.
    if (kill) walker->Die();
    walker->enabled = false;
}

}  // namespace

void WeaponHitRules::Install() {
    auto& rules = MissionKitRules::Current();
    // The lambdas only fill a slot on the weapon or explosive they are handed, so Install itself
    // changes no object.
    rules.Add<FpsKitHooks, FpsWeapon>("hit step",
                                      [](FpsWeapon& weapon) { weapon.onHitObject = HitObject; });
    rules.Add<FpsKitHooks, ExplosiveObject>(
        "blast", [](ExplosiveObject& explosive) { explosive.onBlastReach = BlastReach; });
}

bool WeaponHitRules::HitObject(FpsWeapon& weapon, const RaycastHit& hit, Vector3 direction,
                               bool isSecondCast) {
    GameObject& target = hit.collider->gameObject();
    // Damage comes before the head test, so a kit NPC hit in the head can take the ordinary damage
    // first and kHeadShotDamage on top.
    RouteByLayer(weapon, target, direction);
    if (isSecondCast) return true;
    if (!hit.collider->CompareTag("Head")) return true;
    return HeadShotRule(weapon, target, direction);
}

void WeaponHitRules::RouteByLayer(FpsWeapon& weapon, GameObject& target, Vector3 direction) {
    switch (target.layer()) {
        case kNpcLayer:
            HitKitNpc(weapon, target, direction);
            WalkerRule(target);
            break;
        case kSoldierLayer:
            if (auto box = target.GetComponent<SoldierHitBox>()) {
                // Unlike the damage entry of a kit NPC, this does not ask whether kills remain.
                box->Damage(weapon.damageAmt);
                HitMarker::ShowMarker();
            }
            break;
        case kPropLayer:
            HitProp(weapon.damageAmt, target);
            break;
        case kBreakableLayer:
            if (auto breakable = target.GetComponent<BreakableObject>()) {
                breakable->ApplyDamage(weapon.damageAmt);
                HitMarker::ShowMarker();
            }
            break;
        default:
            break;
    }
}

void WeaponHitRules::HitKitNpc(FpsWeapon& weapon, GameObject& target, Vector3 direction) {
    const Vector3 from = weapon.ViewTransform().position();
    Transform* attacker = &weapon.transform();
    if (auto npc = target.GetComponent<NpcDamage>(); AiRuns(npc.Get())) {
        // Only the damage is held back once the target is reached; the marker still shows.
        if (KillsRemain())
            npc->ApplyDamage(weapon.damageAmt, direction, from, attacker, true, false);
        HitMarker::ShowMarker();
    }
    // Looked up independently of the entry above, so an object carrying both components gets both
    // calls. The AI tested is that of the NpcDamage this location points to.
    if (auto location = target.GetComponent<LocationDamage>();
        location && AiRuns(location->npcDamage.Get())) {
        location->ApplyDamage(weapon.damageAmt, direction, from, attacker, true, false);
        HitMarker::ShowMarker();
    }
}

void WeaponHitRules::HitProp(float amount, GameObject& target) {
    // This does not end the method: an object that is both a falling prop and a breakable takes
    // the amount twice, once through each component.
    if (auto prop = target.GetComponent<FallingProp>()) {
        prop->ApplyDamage(amount);
        HitMarker::ShowMarker();
    }
    if (auto breakable = target.GetComponent<BreakableObject>()) {
        breakable->ApplyDamage(amount);
    } else if (auto explosive = target.GetComponent<ExplosiveObject>()) {
        explosive->ApplyDamage(amount);
    } else if (auto mine = target.GetComponent<Mine>()) {
        mine->ApplyDamage(amount);
    } else {
        // Nothing in the chain matched, so no marker is asked for here; a falling prop has already
        // shown its own.
        return;
    }
    HitMarker::ShowMarker();
}

void WeaponHitRules::WalkerRule(GameObject& target) {
    // With totalEnemies at 10 the walker is spared while killCounter is 9, but dies at 8 and also
    // at 10.
    auto path = target.GetComponentInParent<PathFollower>();
    // The last kill before the target is never a plain gun kill of a walker.
    if (!path || Constants::killCounter == Constants::totalEnemies - 1) return;
    StopWalker(target, *path, true);
}

bool WeaponHitRules::HeadShotRule(FpsWeapon& weapon, GameObject& target, Vector3 direction) {
    auto path = target.GetComponentInParent<PathFollower>();
    // A path above the part takes precedence: npc then stays empty, so a walker never gets the NPC
    // head-shot damage.
    auto npc = path ? Ref<NpcDamage>() : target.GetComponentInParent<NpcDamage>();
    // A head with neither (a soldier's: its hit box counts the head shot at death) counts
    // nothing here, the winning kill included.
    if (!path && !npc) {
        if (KillsRemain()) SceneUIManager::instance->isHeadShot = true;
        return false;
    }
    if (KillsRemain()) {
        if (path) {
            // Stops the walker without calling Die. On the NPC layer WalkerRule has already done
            // that, unless one kill was left.
            StopWalker(target, *path, false);
        } else {
            // Raised before the fatal damage, so whatever that damage sets off can already see it.
            SceneUIManager::instance->isHeadShot = true;
            npc->ApplyDamage(kHeadShotDamage, direction, weapon.ViewTransform().position(),
                             &weapon.transform(), true, false);
            SceneUIManager::instance->HeadShot();
        }
    }
    Constants::headShotCounter += 1;
    return true;
}

void WeaponHitRules::BlastReach(ExplosiveObject& explosive, Collider& collider, float damage,
                                Vector3 direction) {
    GameObject& target = collider.gameObject();
    // The path must sit on the hit object itself to pass this test, while the walker and the path
    // to stop are looked up through its parents. No kill count is consulted, so a blast kills even
    // where WalkerRule would spare the walker.
    if (target.GetComponent<PathFollower>())
        if (auto walker = target.GetComponentInParent<EnemyAi>()) {
            walker->Die();
            if (auto path = target.GetComponentInParent<PathFollower>()) path->Stop();
            walker->enabled = false;
        }
    if (auto box = target.GetComponent<SoldierHitBox>())
        box->Damage(damage, explosive.blastForce, direction);
}
