#pragma once
// BotMissionWatch: reads from the screen how the mission stands, as a player would: the
// revive offer is up, the victory or defeat presentation or dialog shows, the kill
// counter has reached the target, the player is down. In a scene without the mission
// controller (a practice range) the mission is won when every enemy is dead and lost when
// the player's hit points are gone.
#include "platform/core/GameObject.h"

class BotTargets;
class FpsPlayer;

enum class MissionOutcome { NoMission, Playing, ReviveOffer, Won, Lost };

const char* MissionOutcomeName(MissionOutcome outcome);

class BotMissionWatch {
public:
    // Looks the player and the dialogs up again (after a scene change, a few times a
    // second).
    void Refresh();
    MissionOutcome Read(const BotTargets& targets) const;
    FpsPlayer* Player() const { return player.Get(); }
    bool HasController() const { return controller; }

private:
    static bool Shown(const Ref<GameObject>& object);

    Ref<FpsPlayer> player;
    bool controller = false;
    Ref<GameObject> revive, won, complete, lost, gameOver;
    mutable bool sawEnemies = false;
};
