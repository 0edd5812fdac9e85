/*
 * Switching has two halves. SelectWeapon hides the old weapon, records the new number and sets
 * showAt; ShowCurrentWhenReady, called there and from every Update, activates the new weapon once
 * that time has come. Ownership is kept in the weapons themselves. CheckNumber logs why a number
 * is unusable, while HasWeapon answers silently and so suits polling and cycling.
 */
#include "platform/kits/fps/WeaponInventory.h"

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/kits/fps/FpsInput.h"
#include "platform/kits/fps/FpsKitHooks.h"
#include "platform/kits/fps/FpsSound.h"
#include "platform/kits/fps/FpsWeapon.h"
#include "platform/media/AudioSource.h"

void WeaponInventory::Describe(TypeBuilder<WeaponInventory>& t) {
    t.Op("SetUpWeapons", &WeaponInventory::SetUpWeapons);
    t.Op("SelectWeapon", &WeaponInventory::SelectWeapon);
    t.Op("GiveWeapon", &WeaponInventory::GiveWeapon);
    t.Op("CycleNext", &WeaponInventory::CycleNext);
    t.Op("CyclePrevious", &WeaponInventory::CyclePrevious);
    t.Field("weaponOrder", &WeaponInventory::weaponOrder);
    t.Field("firstWeapon", &WeaponInventory::firstWeapon);
    t.Field("currentWeapon", &WeaponInventory::currentWeapon);
    t.Field("isClaimingGun", &WeaponInventory::isClaimingGun);
    t.Field("claimedGunIndex", &WeaponInventory::claimedGunIndex);
}

void WeaponInventory::Awake() {
    FpsKitHooks::Current().RunCreated(*this);
    if (!input) input = GetComponentInParent<FpsInput>();
}

void WeaponInventory::Start() {
    // Every weapon had its Awake with the scene; only the selected one stays out.
    for (auto& weapon : weaponOrder)
        if (weapon) weapon->gameObject().SetActive(false);
    SetUpWeapons();
}

void WeaponInventory::SetUpWeapons() {
    // Runs before the claim and start settings are read, so the rule can still change
    // isClaimingGun, claimedGunIndex or firstWeapon for this set-up.
    if (onSetUp) onSetUp(*this);
    if (isClaimingGun) {
        // Tested before ownership is cleared, so a bad claimed number leaves the player's weapons
        // as they were.
        if (!CheckNumber(claimedGunIndex, "claim")) return;
        for (auto& weapon : weaponOrder)
            if (weapon) weapon->haveWeapon = false;
        GiveWeapon(claimedGunIndex);
        SelectWeapon(claimedGunIndex);
        return;
    }
    if (!CheckNumber(firstWeapon, "start with")) return;
    // Giving comes first because SelectWeapon refuses a weapon that is not owned.
    GiveWeapon(firstWeapon);
    SelectWeapon(firstWeapon);
}

bool WeaponInventory::CheckNumber(int number, const char* action) const {
    // The range tests must stay ahead of the slot test, which indexes the list.
    if (number >= 0 && number < WeaponCount() && weaponOrder[number]) return true;
    if (number < 0 || number >= WeaponCount())
        Log::Error(LogName() + ": cannot " + action + " weapon " + std::to_string(number) +
                   ", the inventory holds weapons 0 to " + std::to_string(WeaponCount() - 1));
    else
        Log::Error(LogName() + ": cannot " + action + " weapon " + std::to_string(number) +
                   ", its slot is empty");
    return false;
}

void WeaponInventory::GiveWeapon(int number) {
    if (CheckNumber(number, "give")) weaponOrder[number]->haveWeapon = true;
}

bool WeaponInventory::HasWeapon(int number) const {
    return number >= 0 && number < WeaponCount() && weaponOrder[number] &&
           weaponOrder[number]->haveWeapon;
}

bool WeaponInventory::SelectWeapon(int number) {
    if (!CheckNumber(number, "select")) return false;
    if (!HasWeapon(number)) {
        Log::Warning(LogName() + ": weapon " + std::to_string(number) + " is not owned");
        return false;
    }
    // Choosing the weapon already held succeeds without hiding it or restarting the delay.
    if (number == currentWeapon) return true;
    // Must run before currentWeapon changes, since CurrentWeapon looks the old weapon up by that
    // number. On the first selection it returns an empty reference.
    if (auto old = CurrentWeapon()) old->gameObject().SetActive(false);
    currentWeapon = number;
    showAt = Time::timeAsDouble() + switchTime;
    // With a switchTime of 0 this shows the weapon at once; otherwise a later Update does.
    ShowCurrentWhenReady();
    return true;
}

Ref<FpsWeapon> WeaponInventory::CurrentWeapon() const {
    if (currentWeapon < 0 || currentWeapon >= WeaponCount()) return {};
    return weaponOrder[currentWeapon];
}

bool WeaponInventory::Switching() const {
    return Time::timeAsDouble() < showAt;
}

void WeaponInventory::Cycle(int step) {
    const int count = WeaponCount();
    if (count == 0) return;
    // With nothing selected, the start is placed so that the first step forward tries weapon 0 and
    // the first step back tries the last one.
    const int from = currentWeapon < 0 ? (step > 0 ? -1 : 0) : currentWeapon;
    for (int i = 1; i <= count; ++i) {
        // In C++ the remainder of a negative number is negative, hence the added count: from 0
        // with step -1 and 4 weapons, -1 % 4 = -1, then (-1 + 4) % 4 = 3. Slots that are empty or
        // not owned are passed over.
        const int number = ((from + step * i) % count + count) % count;
        if (HasWeapon(number)) {
            SelectWeapon(number);
            return;
        }
    }
}

void WeaponInventory::ShowCurrentWhenReady() {
    FpsWeapon* weapon = CurrentWeapon().Get();
    // The activeSelf test makes the ready sound play once per switch, although this runs every
    // frame.
    if (!weapon || weapon->gameObject().activeSelf() || Switching()) return;
    weapon->gameObject().SetActive(true);
    FpsSound::Play(weapon->audioSource.Get(), weapon->readySnd);
}

void WeaponInventory::Update() {
    ShowCurrentWhenReady();
    const FpsInput* in = input.Get();
    if (!in) return;
    const float wheel = in->mouseWheel;
    // Wheel readings of 0, 1, 1, 0, 1 cycle twice. A wheel turn takes precedence over a number
    // pressed in the same frame, and a number not owned is dropped here without SelectWeapon's
    // warning.
    if (wheel > 0 && lastWheel <= 0)
        CycleNext();
    else if (wheel < 0 && lastWheel >= 0)
        CyclePrevious();
    else if (const int number = in->SelectedNumberPress(); number >= 0 && HasWeapon(number))
        SelectWeapon(number);
    lastWheel = wheel;
}
