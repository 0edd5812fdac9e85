#pragma once
// BotMissionWatch: reads from the screen how the mission stands, as a player would: the
// revive offer is up, the victory or defeat presentation or dialog shows, the kill
// counter has reached the target, the player is down. In a scene without the mission
// controller (a practice range) the mission is won when every enemy is dead and lost when
// the player's hit points are gone. It also sees what covers the mission while it counts
// as being played: the weapon-claim offer, the objective briefing, the pause dialog, the
// fake-loading panel (which comes between a defeat and its game-over dialog) and a
// full-screen advertisement.
#include "platform/core/GameObject.h"

class BotSceneIndex;
class BotTargets;
class FpsPlayer;

// What stands between the player and the mission while it is being played.
enum class MissionCover { None, Advert, Claim, Objective, Pause, FakeLoading };

enum class MissionOutcome { NoMission, Playing, ReviveOffer, Won, Lost };

const char* MissionOutcomeName(MissionOutcome outcome);

class BotMissionWatch {
public:
    // Looks the player and the dialogs up again (after a scene change, or while the
    // player is missing).
    void Refresh(BotSceneIndex& screen);
    MissionOutcome Read(const BotTargets& targets) const;
    MissionCover Cover() const;
    // A full-screen advertisement is showing.
    static bool AdvertShown();
    FpsPlayer* Player() const { return player.Get(); }
    bool HasController() const { return controller; }

private:
    static bool Shown(const Ref<GameObject>& object);

    Ref<FpsPlayer> player;
    bool controller = false;
    Ref<GameObject> revive, won, complete, lost, gameOver;
    Ref<GameObject> claim, objective, pause, fakeLoading;
    mutable bool sawEnemies = false;
};
