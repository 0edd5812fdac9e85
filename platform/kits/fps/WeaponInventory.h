#pragma once
// WeaponInventory: the player's numbered weapons (weaponOrder; an empty entry is an empty
// slot) and which of them are owned (each weapon's haveWeapon). One weapon is out at a
// time: selecting another hides the current one at once and shows the new one switchTime
// seconds later.
//
// Each frame it reads FpsInput: a new positive mouseWheel (it was not positive the frame
// before) cycles to the next owned weapon, a new negative one to the previous; a select
// button picks that number when it is owned.
//
// Set-up (at Start, and again whenever SetUpWeapons is called): onSetUp first, then the
// weapon to hold is owned and selected: the claimed one while isClaimingGun (a lent weapon,
// then the only one owned), else firstWeapon.
#include <functional>
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"

class FpsInput;
class FpsWeapon;

class WeaponInventory : public Behaviour {
public:
    COMPONENT(WeaponInventory)
public:
    static void Describe(TypeBuilder<WeaponInventory>& t);

    std::vector<Ref<FpsWeapon>> weaponOrder;
    int firstWeapon = 1;
    int currentWeapon = -1;  // -1: none selected yet
    float switchTime = 0.3f;
    bool isClaimingGun = false;
    int claimedGunIndex = 0;
    Ref<FpsInput> input;  // found on the object or a parent when empty

    // Game rule at the start of every set-up.
    std::function<void(WeaponInventory&)> onSetUp;

    void SetUpWeapons();
    // Takes out weapon `number`; false (logged) for a number outside the list, an empty
    // slot or a weapon not owned.
    bool SelectWeapon(int number);
    void GiveWeapon(int number);
    bool HasWeapon(int number) const;
    void CycleNext() { Cycle(+1); }
    void CyclePrevious() { Cycle(-1); }
    // The weapon out now (or being taken out).
    Ref<FpsWeapon> CurrentWeapon() const;
    bool Switching() const;
    int WeaponCount() const { return static_cast<int>(weaponOrder.size()); }

protected:
    void Awake() override;
    void Start() override;
    void Update() override;

private:
    void Cycle(int step);
    bool CheckNumber(int number, const char* action) const;
    void ShowCurrentWhenReady();

    double showAt = 0;
    float lastWheel = 0;
};
