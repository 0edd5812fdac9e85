#include "app/BotMissionWatch.h"

#include <string>

#include "app/BotTargets.h"
#include "app/NameResolver.h"
#include "platform/kits/fps/FpsPlayer.h"
#include "state/Constants.h"

namespace {

Ref<GameObject> Named(const char* name) {
    std::string ignored;
    return Ref<GameObject>(NameResolver::Object(name, ignored));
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

void BotMissionWatch::Refresh() {
    player = Object::FindObjectOfType<FpsPlayer>();
    std::string ignored;
    controller = NameResolver::ComponentNamed("SceneUIManager", ignored) != nullptr;
    if (!controller) {
        revive = won = complete = lost = gameOver = nullptr;
        return;
    }
    revive = Named("SceneUIManager.revivePanelDialog");
    won = Named("SceneUIManager.YouWonDialogue");
    complete = Named("SceneUIManager.gameCompleteDialogue");
    lost = Named("SceneUIManager.YouLose_Dialogue");
    gameOver = Named("SceneUIManager.gameOverDialogue");
}

MissionOutcome BotMissionWatch::Read(const BotTargets& targets) const {
    const FpsPlayer* hero = player.Get();
    if (!hero) return MissionOutcome::NoMission;
    if (controller) {
        if (Shown(revive)) return MissionOutcome::ReviveOffer;
        if (Shown(won) || Shown(complete) ||
            (Constants::totalEnemies > 0 && Constants::killCounter >= Constants::totalEnemies))
            return MissionOutcome::Won;
        if (Shown(lost) || Shown(gameOver)) return MissionOutcome::Lost;
        return MissionOutcome::Playing;
    }
    if (hero->hitPoints < 1) return MissionOutcome::Lost;
    const int alive = targets.AliveCount();
    if (alive > 0) sawEnemies = true;
    return sawEnemies && alive == 0 ? MissionOutcome::Won : MissionOutcome::Playing;
}
