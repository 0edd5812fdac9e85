/*
 * Hands the kit plain functions and lambdas to call at set moments of an NPC's life: enabling,
 * damage, death, a shot and the removal of its body. They keep no state of their own; they work on
 * the NPC or body passed in and on the shared mission instances. A death passes through DeathStep
 * once per stage, and the kill count of one stage is what the tests of a later one compare.
 */
#include "mission/KitNpcRules.h"

#include <string_view>

#include "mission/EnemyDeathBookkeeping.h"
#include "mission/LootManager.h"
#include "mission/MissionKitRules.h"
#include "mission/SceneUIManager.h"
#include "mission/hitDirection.h"
#include "platform/kits/fps/BodyRemoval.h"
#include "platform/kits/fps/FpsKitHooks.h"
#include "platform/kits/fps/NpcAi.h"
#include "platform/kits/fps/NpcDamage.h"
#include "platform/prefs/Prefs.h"
#include "state/Constants.h"

namespace {

constexpr std::string_view kReaperBody = "REAPER Dead";

// The prefix alone is not enough: "REAPER Dead" and "REAPER Dead(Clone)" match, but a name with
// any other ending does not.
bool IsReaper(const std::string& name) {
    // A spawned body bears its template's name with "(Clone)" after it.
    return name.rfind(kReaperBody, 0) == 0 &&
           (name.size() == kReaperBody.size() || name.substr(kReaperBody.size()) == "(Clone)");
}

}  // namespace

void KitNpcRules::Install() {
    FpsKitHooks::Current().soundSwitch = SoundSwitch;
    auto& rules = MissionKitRules::Current();
    rules.Add<FpsKitHooks, NpcDamage>("kit NPC", [](NpcDamage& npc) {
        npc.onEnabled = TakeTotal;
        npc.onDamaged = ShowHealth;
        npc.onDeathStep = DeathStep;
    });
    rules.Add<FpsKitHooks, NpcAi>("kit NPC", [](NpcAi& ai) { ai.onShot = BeforeShot; });
    rules.Add<FpsKitHooks, BodyRemoval>("kit NPC", PrepareBody);
}

int KitNpcRules::SoundSwitch() {
    return Prefs::GetInt(Constants::soundPref);
}

void KitNpcRules::TakeTotal(NpcDamage& npc) {
    // Taken before any hit of this enabling, this becomes the full mark of the bar; enabling again
    // takes whatever hitPoints holds then.
    npc.TotalHitPoints = npc.hitPoints;
}

void KitNpcRules::ShowHealth(NpcDamage& npc) {
    if (npc.backstab || npc.hitPoints == npc.TotalHitPoints) return;
    // The bar is optional, and a total of 0 (never enabled) has no fraction to show.
    if (!npc.HealthImage || npc.TotalHitPoints <= 0) return;
    // The fill is a fraction from the total: 40 points left of 100 fill 0.4 of the bar.
    npc.HealthImage->fillAmount = npc.hitPoints / npc.TotalHitPoints;
}

void KitNpcRules::DeathStep(NpcDamage& npc, NpcDeathStage stage) {
    switch (stage) {
        case NpcDeathStage::BeforeRagdoll:
            if (!SceneUIManager::instance->isHeadShot) SceneUIManager::instance->KillShot();
            hitDirection::instance->showHitDirection(&npc.transform(), false);
            break;
        case NpcDeathStage::AfterRagdoll:
            // Must precede the AfterRemoval stage, whose tests compare the counters this raises.
            if (!EnemyDeathBookkeeping::EndlessMode()) EnemyDeathBookkeeping::CountKill();
            break;
        case NpcDeathStage::AfterDeathSound:
            break;
        case NpcDeathStage::AfterRemoval:
            if (!EnemyDeathBookkeeping::EndlessMode())
                EnemyDeathBookkeeping::CheckVictoryAndCover();
            break;
    }
}

void KitNpcRules::BeforeShot(NpcAi& ai) {
    hitDirection::instance->showHitDirection(&ai.transform(), true);
}

void KitNpcRules::PrepareBody(BodyRemoval& body) {
    if (IsReaper(body.gameObject().name())) body.dissolveMaterials = 2;
    // The loot manager is looked up when the kit asks for loot, not when the body is prepared, so
    // one that appears in between is still used.
    body.onLootTemplate = [](BodyRemoval&) -> Prefab {
        // Without a loot manager in the run, bodies simply leave nothing.
        if (!LootManager::instance) return {};
        return LootManager::instance->Get_Loot_Instantiate();
    };
}
