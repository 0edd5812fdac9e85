/*
 * Adds the game's behaviour to a kit weapon by filling its callback slots and attaching the bullet
 * camera. EveryFrame updates the HUD, handles held fire and ends in AimTest, whose result it hands
 * back to the kit. The weapon's setActive flag, raised by held fire, is consumed by BeforeShot.
 */
#include "mission/WeaponRules.h"

#include "mission/BulletCam.h"
#include "mission/DynamicReticle.h"
#include "mission/JumpingScript.h"
#include "mission/SceneUIManager.h"
#include "platform/kits/fps/FpsPlayer.h"
#include "platform/kits/fps/FpsWeapon.h"
#include "platform/kits/fps/NpcAi.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "state/Constants.h"

void WeaponRules::Apply(FpsWeapon& weapon) {
    // An empty slot marks a weapon not yet set up, so this test must come before the next line
    // fills it.
    if (!weapon.onLateUpdate) Constants::fired = false;
    weapon.onLateUpdate = &WeaponRules::EveryFrame;
    weapon.onBeforeShot = &WeaponRules::BeforeShot;
    weapon.onReloadStart = &WeaponRules::ReloadStarts;
    weapon.onReloadProceed = &WeaponRules::ReloadProceeds;
    weapon.onReloadEnd = &WeaponRules::ReloadEnds;
    BulletCam::AttachTo(weapon);
}

bool WeaponRules::EveryFrame(FpsWeapon& weapon) {
    SceneUIManager& ui = *SceneUIManager::instance;
    // A first setting for the frame; AimTest sets the button again when an enemy is under the
    // crosshair.
    ui.FireButtonRL(weapon.transform().Find("Sniper") != nullptr);
    if (FpsPlayer* player = weapon.Player(); player && player->zoomed) {
        if (player->zoomImage) player->zoomImage->SetActive(true);
        ui.ZoomSliderActive(true);
    }
    if (JumpingScript::instance->AllowFireCheck && !JumpingScript::AutoFireOn()) {
        weapon.Fire();
        weapon.setActive = true;
    }
    return AimTest(weapon, ui);
}

namespace {

bool IsEnemyTag(const Collider& collider) {
    for (const char* tag : {"flesh", "Flesh", "Head", "Metal"})
        if (collider.CompareTag(tag)) return true;
    return false;
}

}  // namespace

bool WeaponRules::AimTest(FpsWeapon& weapon, SceneUIManager& ui) {
    const Transform& view = weapon.ViewTransform();
    // Cleared first so that a miss does not keep the collider of an earlier frame.
    weapon.hitEnemy = RaycastHit{};
    const bool hit =
        Physics::Raycast(view.position(), view.forward() * kAimRayLength, weapon.hitEnemy);
    const Collider* target = hit ? weapon.hitEnemy.collider.Get() : nullptr;
    // The companion is known by the name of its topmost transform, so renaming that object would
    // make it a target.
    if (!target || !IsEnemyTag(*target) || target->transform().root().name() == "Companion") {
        DynamicReticle::instance->isFiring = false;
        return true;
    }
    if (weapon.weapon) {
        ui.FireButtonRL(true);
        // Leaves before isFiring and the crosshair colour are touched, so both keep their earlier
        // values.
        return false;
    }
    ui.FireButtonRL(false);
    DynamicReticle::instance->isFiring = true;
    if (ui.autoShoot) weapon.Fire();
    // Stays red: nothing sets it back once the enemy has left the crosshair.
    if (weapon.crossHair) weapon.crossHair->color = Color::red();
    return true;
}

void WeaponRules::BeforeShot(FpsWeapon& weapon) {
    if (weapon.setActive) {
        // Only held fire gives this order, since the auto-shoot in AimTest leaves setActive alone.
        // It reaches the one NpcAi held in instance, if there is one.
        if (NpcAi* npc = NpcAi::instance.Get()) {
            npc->huntPlayer = true;
            npc->walkOnPatrol = false;
        }
        weapon.setActive = false;
    }
    Constants::fired = true;
}

void WeaponRules::ReloadStarts(FpsWeapon& weapon) {
    if (FpsPlayer* player = weapon.Player(); player && player->zoomImage)
        player->zoomImage->SetActive(false);
    SceneUIManager::instance->ZoomSliderActive(false);
}

void WeaponRules::ReloadProceeds(FpsWeapon& /*weapon*/) {
    SceneUIManager::instance->isReloading = true;
}

void WeaponRules::ReloadEnds(FpsWeapon& /*weapon*/) {
    SceneUIManager::instance->isReloading = false;
    SceneUIManager::instance->reloadImage->gameObject().SetActive(false);
}
