/*
 * Prepares an inventory by giving its weapons their rules and then working the weapon-cycle input:
 * to 1 at once, and back to 0 from a delayed coroutine. The claim flag picks which of the two
 * sequences runs.
 */
#include "mission/WeaponSetUp.h"

#include "mission/InputControl.h"
#include "mission/KitRules.h"
#include "mission/WeaponRules.h"
#include "platform/kits/fps/FpsWeapon.h"
#include "platform/kits/fps/WeaponInventory.h"
#include "state/Constants.h"

void WeaponSetUp::Run(WeaponInventory& inventory) {
    // Empty entries in the order are skipped.
    for (const auto& weapon : inventory.weaponOrder)
        if (weapon) WeaponRules::Apply(*weapon);
    if (inventory.isClaimingGun)
        ForClaim(inventory);
    else
        AtMissionStart(inventory);
    Constants::transparent = false;
}

void WeaponSetUp::AtMissionStart(WeaponInventory& inventory) {
    // Set before the cycle input moves; gunSelected 2 gives firstWeapon 3.
    inventory.firstWeapon = Constants::gunSelected + 1;
    GunChange(inventory, 1);
    inventory.StartRoutine(GunChangeLater(Ref<WeaponInventory>(inventory), kStartCycleTime, 0));
}

void WeaponSetUp::ForClaim(WeaponInventory& inventory) {
    // Whatever the start still had scheduled would switch away from the lent weapon.
    inventory.StopAllRoutines();
    GunChange(inventory, 0);
    GunChange(inventory, 1);
    inventory.StartRoutine(
        GunChangeLater(Ref<WeaponInventory>(inventory), kClaimWait + kClaimCycleTime, 0));
}

// Coroutine parameters are copies: the routine outlives the call that started it.
Routine WeaponSetUp::GunChangeLater(Ref<WeaponInventory> inventory, float delay, float value) {
    co_await WaitSeconds(delay);
    GunChange(*inventory, value);
}

void WeaponSetUp::GunChange(WeaponInventory& inventory, float value) {
    // Without an InputControl the slider is hidden here and the value goes straight to mouseWheel,
    // provided there is an input at all.
    if (auto input = inventory.input.As<InputControl>()) {
        input->GunChange(value);
        return;
    }
    KitRules::HideZoomSlider();
    if (inventory.input) inventory.input->mouseWheel = value;
}
