/*
 * Hooks two callbacks into the kit player's damage step: the first may open the offer through
 * SceneUIManager, the second only logs. The controller's instance must be set before a hit
 * arrives.
 */
#include "mission/ReviveRule.h"

#include "mission/SceneUIManager.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/kits/fps/FpsPlayer.h"

void ReviveRule::InstallOn(FpsPlayer& player) {
    player.onHitSubtracted = [](FpsPlayer& p, float, Transform*, bool) { AfterHitSubtracted(p); };
    player.onDamageStepEnd = [](FpsPlayer& p) { AtDamageStepEnd(p); };
}

void ReviveRule::AfterHitSubtracted(FpsPlayer& player) {
    if (player.hitPoints >= kOfferBelow) return;
    SceneUIManager& controller = *SceneUIManager::instance;
    // Without the first flag, each further hit would open the offer again; a completed revive
    // clears it.
    if (controller.rewardedVideoShown || controller.missionWon) return;
    if (player.hitPoints <= 0) player.hitPoints += kSpareHitPoints;
    controller.rewardedVideoShown = true;
    controller.revivePanelDialog->SetActive(true);
    Time::SetTimeScale(0);
}

void ReviveRule::AtDamageStepEnd(FpsPlayer& player) {
    if (player.hitPoints < 1) Log::Info("calling gameover from here");
}
