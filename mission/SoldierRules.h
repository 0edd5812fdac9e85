#pragma once
// SoldierRules: the game's steps inside the tactical kit's soldier, installed through the
// kit's creation hooks (so prefab-spawned soldiers get them too):
//  - base AI: registration with the scene's target arrow (ArrowFollow) when created and
//    every frame until one is found, companions excepted; UnRegisterNPC; at KillAI the
//    hide-and-peek cycle goes, and the body is handed to the mission controller, which
//    destroys it after the body-removal time in real seconds;
//  - health, DeathCheck: the hit-direction arrow turns to the soldier and hides; the
//    death bookkeeping (not for companions nor in the endless mode); at the end the
//    head-shot notice (and one more head shot counted) or the kill-shot notice;
//  - health, KillAI: once, the pick-up and the coin effect where the soldier fell (the
//    soldier's object raised 2 units for the effect); the enemy death sound;
//  - gun: every round ends by pointing the hit-direction arrow at the soldier.
class SoldierBaseAI;
class SoldierGun;
class SoldierHealth;

class SoldierRules {
public:
    static void Install();

    static void FindArrow(SoldierBaseAI& ai);
    static void UnregisterArrow(SoldierBaseAI& ai);
    static void DropHideAndPeek(SoldierBaseAI& ai);
    static void AtDeathCheckStart(SoldierHealth& health);
    static void CountDeath(SoldierHealth& health);
    static void AtDeathCheckEnd(SoldierHealth& health);
    static void DeathSpawns(SoldierHealth& health);
    static void AtKillAI(SoldierHealth& health);
    static void AfterRound(SoldierGun& gun);

private:
    static bool IsCompanion(const SoldierBaseAI& ai);
};
