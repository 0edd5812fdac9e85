/*
 * Boils the scene down to two answers, how the mission stands and what covers it. Refresh looks up
 * the player, the mission controller and its dialogs and keeps references to them; Read and Cover
 * then test those references, so they depend on an earlier Refresh. The advertisement is the
 * exception: it is asked of the ad service on each call.
 */
#include "app/BotMissionWatch.h"

#include <string>

#include "app/BotSceneIndex.h"
#include "app/BotTargets.h"
#include "platform/core/Engine.h"
#include "platform/kits/fps/FpsPlayer.h"
#include "platform/services/AdsService.h"
#include "platform/services/SimulatedAdNetwork.h"
#include "state/Constants.h"

namespace {

// Takes the first player that is active in the hierarchy. Null here makes Read answer NoMission.
FpsPlayer* ActivePlayer(BotSceneIndex& screen) {
    for (const Ref<FpsPlayer>& player : screen.Catalogue().players)
        if (player && player->gameObject().activeInHierarchy()) return player.Get();
    return nullptr;
}

}  // namespace

const char* MissionOutcomeName(MissionOutcome outcome) {
    switch (outcome) {
        case MissionOutcome::NoMission:
            return "no mission";
        case MissionOutcome::Playing:
            return "playing";
        case MissionOutcome::ReviveOffer:
            return "revive offer";
        case MissionOutcome::Won:
            return "won";
        case MissionOutcome::Lost:
            return "lost";
    }
    return "?";
}

bool BotMissionWatch::Shown(const Ref<GameObject>& object) {
    return object && object->activeInHierarchy();
}

// Named also finds inactive objects, so a dialog can be held before it first opens; whether it is
// visible is left to Shown at each reading.
void BotMissionWatch::Refresh(BotSceneIndex& screen) {
    player = ActivePlayer(screen);
    controller = screen.ActiveComponent("SceneUIManager") != nullptr;
    if (!controller) {
        // Cover does not look at the controller flag, so dialogs held from an earlier scene have
        // to be dropped here.
        revive = won = complete = lost = gameOver = claim = objective = pause = fakeLoading =
            nullptr;
        return;
    }
    // The dialogs start hidden.
    revive = screen.Named("SceneUIManager.revivePanelDialog");
    won = screen.Named("SceneUIManager.YouWonDialogue");
    complete = screen.Named("SceneUIManager.gameCompleteDialogue");
    lost = screen.Named("SceneUIManager.YouLose_Dialogue");
    gameOver = screen.Named("SceneUIManager.gameOverDialogue");
    claim = screen.Named("SceneUIManager.claimWeaponPopup");
    objective = screen.Named("SceneUIManager.objectiveDialogue");
    pause = screen.Named("SceneUIManager.pauseDialogue");
    fakeLoading = screen.Named("SceneUIManager.fakeLoading");
}

bool BotMissionWatch::AdvertShown() {
    AdsService* ads = Engine::Current().FindModule<AdsService>();
    if (!ads) return false;
    // The question can be put to the simulated network alone; with a different one the cast gives
    // null and the answer is false.
    const auto* simulated = dynamic_cast<const SimulatedAdNetwork*>(&ads->Network());
    return simulated && simulated->CurrentFullScreen().has_value();
}

MissionCover BotMissionWatch::Cover() const {
    // The first match wins, so an advert is reported ahead of a dialog that is open at the same
    // time.
    if (AdvertShown()) return MissionCover::Advert;
    if (Shown(claim)) return MissionCover::Claim;
    if (Shown(objective)) return MissionCover::Objective;
    if (Shown(pause)) return MissionCover::Pause;
    if (Shown(fakeLoading)) return MissionCover::FakeLoading;
    return MissionCover::None;
}

MissionOutcome BotMissionWatch::Read(const BotTargets& targets) const {
    const FpsPlayer* hero = player.Get();
    if (!hero) return MissionOutcome::NoMission;
    if (controller) {
        if (Shown(revive)) return MissionOutcome::ReviveOffer;
        // The kill count decides even before a dialog opens: 8 kills of 8 is Won. Without the
        // check for a target above 0, a mission with no target set would be won at 0 kills.
        if (Shown(won) || Shown(complete) ||
            (Constants::totalEnemies > 0 && Constants::killCounter >= Constants::totalEnemies))
            return MissionOutcome::Won;
        if (Shown(lost) || Shown(gameOver)) return MissionOutcome::Lost;
        return MissionOutcome::Playing;
    }
    // Tested before the enemies are counted, so a player who goes down together with the last
    // enemy has lost.
    if (hero->hitPoints < 1) return MissionOutcome::Lost;
    const int alive = targets.AliveCount();
    // A count of 0 means victory only after some enemy was seen alive; until then it reads as
    // Playing.
    if (alive > 0) sawEnemies = true;
    return sawEnemies && alive == 0 ? MissionOutcome::Won : MissionOutcome::Playing;
}
