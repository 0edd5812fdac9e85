#pragma once
// WeaponSetUp: the game's rule at the start of the inventory's set-up (the kit then owns
// and selects the weapon).
//
// At mission start the weapon to hold is number Constants::gunSelected + 1; the weapon
// cycle input goes to 1 (the inventory moves to that gun) and back to 0 2.5 s later.
// A claimed weapon (isClaimingGun, set by the mission's claim offer, which also stopped
// this inventory's timed calls) is lent for the rest of the mission: the cycle input goes
// 0, then 1, and back to 0 4 s later. Either way the see-through view is switched off and
// every weapon of the inventory gets its rules (WeaponRules).
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"

class WeaponInventory;

class WeaponSetUp {
public:
    static constexpr float kStartCycleTime = 2.5f;
    static constexpr float kClaimWait = 3, kClaimCycleTime = 1;

    static void Run(WeaponInventory& inventory);

private:
    static void AtMissionStart(WeaponInventory& inventory);
    static void ForClaim(WeaponInventory& inventory);
    // The HUD's weapon-change input: hides the zoom slider, sets the cycle value.
    static void GunChange(WeaponInventory& inventory, float value);
    static Routine GunChangeLater(Ref<WeaponInventory> inventory, float delay, float value);
};
