/*
 * Connects the tactical kit's soldiers to this mission by filling their hooks with the functions
 * below. A soldier enters the arrow's target list through one hook and leaves it through another,
 * while the health hooks drive the hit indicator, death count, badges, spawned effects and sound.
 * The handlers keep no state of their own and work through the scene's shared instances, so the UI
 * and hit indicator must exist before a soldier fires or dies.
 */
#include "mission/SoldierRules.h"

#include "audio/AudioManager.h"
#include "mission/ArrowFollow.h"
#include "mission/EnemyDeathBookkeeping.h"
#include "mission/MissionKitRules.h"
#include "mission/PlayerCompanion.h"
#include "mission/SceneUIManager.h"
#include "mission/customHideAndFireScript.h"
#include "mission/hitDirection.h"
#include "platform/kits/tactical/SoldierBaseAI.h"
#include "platform/kits/tactical/SoldierGun.h"
#include "platform/kits/tactical/SoldierHealth.h"
#include "platform/kits/tactical/TacticalKitHooks.h"
#include "state/Constants.h"

void SoldierRules::Install() {
    auto& rules = MissionKitRules::Current();
    rules.Add<TacticalKitHooks, SoldierBaseAI>("soldier", [](SoldierBaseAI& ai) {
        ai.onFindArrow = FindArrow;
        ai.onUnregisterArrow = UnregisterArrow;
        ai.onKillAI = DropHideAndPeek;
        ai.onRemoveBody = [](GameObject& body, float delay) {
            SceneUIManager::instance->DisableEnemyAfterDeath(&body, delay);
        };
    });
    rules.Add<TacticalKitHooks, SoldierHealth>("soldier", [](SoldierHealth& health) {
        health.onDeathCheckStart = AtDeathCheckStart;
        health.onCountDeath = CountDeath;
        health.onDeathCheckEnd = AtDeathCheckEnd;
        health.onDeathSpawns = DeathSpawns;
        health.onKillAI = AtKillAI;
    });
    rules.Add<TacticalKitHooks, SoldierGun>("soldier",
                                            [](SoldierGun& gun) { gun.onShotFired = AfterRound; });
}

bool SoldierRules::IsCompanion(const SoldierBaseAI& ai) {
    return static_cast<bool>(ai.GetComponent<PlayerCompanion>());
}

void SoldierRules::FindArrow(SoldierBaseAI& ai) {
    auto arrow = Object::FindObjectOfType<ArrowFollow>();
    if (!arrow) return;
    // Set before the companion test, so a companion also holds the arrow though it is never listed
    // as a target.
    ai.arrowFollow = arrow;
    if (IsCompanion(ai)) return;
    // Npcs and distance are parallel lists; each soldier adds one entry to both, so that their
    // indices keep matching.
    arrow->Npcs.emplace_back(&ai.gameObject());
    arrow->distance.push_back(0);
}

void SoldierRules::UnregisterArrow(SoldierBaseAI& ai) {
    // Companions were never registered, so there is nothing to take out.
    if (IsCompanion(ai)) return;
    if (auto arrow = ai.arrowFollow.As<ArrowFollow>()) arrow->UnregisterNPC(&ai);
}

void SoldierRules::DropHideAndPeek(SoldierBaseAI& ai) {
    // A soldier without this component passes through unchanged.
    if (auto cycle = ai.GetComponent<customHideAndFireScript>()) Object::Destroy(cycle);
}

void SoldierRules::AtDeathCheckStart(SoldierHealth& health) {
    hitDirection::instance->showHitDirection(&health.transform(), false);
}

void SoldierRules::CountDeath(SoldierHealth& health) {
    // Keeps a companion's death out of the enemy bookkeeping.
    if (health.isCompanion) return;
    EnemyDeathBookkeeping::SoldierDeath(health);
}

void SoldierRules::AtDeathCheckEnd(SoldierHealth& health) {
    SceneUIManager& ui = *SceneUIManager::instance;
    if (health.isHeadShot) {
        // Raised before HeadShot runs, so the flag is already set during that call.
        ui.isHeadShot = true;
        ui.HeadShot();
        Constants::headShotCounter += 1;
    } else {
        ui.KillShot();
    }
}

void SoldierRules::DeathSpawns(SoldierHealth& health) {
    SceneUIManager& ui = *SceneUIManager::instance;
    Transform& soldier = health.transform();
    Object::Instantiate(ui.cube, soldier.position(), Quaternion::identity());
    // The cube is placed first, at the soldier's original position; the soldier itself is then
    // raised, and the coin effect uses the new height. From y = 0 the cube lands at 0 and the
    // coins at 2.
    soldier.SetPosition(soldier.position() + Vector3::up() * 2);
    Object::Instantiate(ui.Coin_particle, soldier.position(), soldier.rotation());
}

void SoldierRules::AtKillAI(SoldierHealth&) {
    if (AudioManager::instance) AudioManager::instance->PlayEnemyDeadSound();
}

void SoldierRules::AfterRound(SoldierGun& gun) {
    // Passes true for a shot, where the death check passes false.
    hitDirection::instance->showHitDirection(&gun.transform(), true);
}
