#pragma once
// EnemyDeathBookkeeping: what a counted soldier or kit-NPC death does for the mission.
// The kill adds 1 to killCounter and to the cover group's tempKillCounter; reaching the
// kill target wins the mission; clearing the active cover group brings in the next one.
// The endless mode (map 7) counts none of these deaths (walkers count themselves, in
// every map). A soldier's death is counted once (`once`): a dead soldier's ragdoll still
// takes hits, and each such hit repeats the cover test, but never the kill nor the
// victory (a second victory would pay the mission twice).
class SoldierHealth;

class EnemyDeathBookkeeping {
public:
    static constexpr int kEndlessMap = 7;

    // "Selected_Map" is the endless mode.
    static bool EndlessMode();
    // The whole bookkeeping of a soldier's death, with its `once` guard.
    static void SoldierDeath(SoldierHealth& soldier);
    // The kit NPC's count (its death step 4).
    static void CountKill();
    // Victory, then the cover test (the kit NPC's death step 7).
    static void CheckVictoryAndCover();

private:
    static void CheckVictory();
    static void CheckCover();
};
