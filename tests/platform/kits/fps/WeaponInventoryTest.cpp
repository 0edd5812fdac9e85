/*
 * Checks how a player's weapon inventory sets itself up, switches by wheel, button or number, and
 * lends a claimed gun. The fixture gives the player an empty slot and three guns, and the first
 * stepped frame runs the set-up. Tests then write to the rig's input, step frames, and compare
 * currentWeapon, which changes at once, with the active weapon objects, which follow after the
 * switch time.
 */
#include <gmock/gmock.h>

#include "FpsKitTest.h"
#include "platform/kits/fps/WeaponInventory.h"

using ::testing::ElementsAre;

class WeaponInventoryTest : public FpsKitTest {
protected:
    void SetUp() override {
        FpsKitTest::SetUp();
        Ground();
        rig = MakePlayer();
        // Slot 0 is empty (no weapon in hand); guns 1 to 3.
        inventory = rig.object->AddComponent<WeaponInventory>();
        inventory->weaponOrder.push_back(nullptr);
        for (const char* name : {"Pistol", "Rifle", "Shotgun"})
            inventory->weaponOrder.push_back(MakeWeapon(rig, name));
        // Tests that look at the visible weapon step at least 0.25 s after a switch, to get past
        // this delay.
        inventory->switchTime = 0.2f;
    }
    // Which weapon objects are out.
    std::vector<bool> Out() const {
        std::vector<bool> out;
        // Starts at 1 because slot 0 holds null. Entry 0 of the result is therefore weapon 1.
        for (int i = 1; i < inventory->WeaponCount(); ++i)
            out.push_back(inventory->weaponOrder[i]->gameObject().activeSelf());
        return out;
    }
    void Wheel(float value) {
        // The value stays set after the frame, like a wheel held turned, until another call
        // changes it.
        rig.input->mouseWheel = value;
        StepFrames(1);
    }
    PlayerRig rig;
    WeaponInventory* inventory = nullptr;
};

TEST_F(WeaponInventoryTest, SetUpRunsTheHookThenTakesOutTheFirstWeapon) {
    std::vector<std::string> journal;
    inventory->onSetUp = [&](WeaponInventory& inv) {
        journal.push_back("hook, current " + std::to_string(inv.currentWeapon));
        // Set-up reads firstWeapon after the hook, so a choice made here decides which gun is
        // taken out and owned.
        inv.firstWeapon = 2;  // the game's selected gun
    };
    StepFrames(1);
    EXPECT_THAT(journal, ElementsAre("hook, current -1"));
    EXPECT_EQ(inventory->currentWeapon, 2);
    EXPECT_TRUE(inventory->HasWeapon(2));
    EXPECT_FALSE(inventory->HasWeapon(1));
    EXPECT_THAT(Out(), ElementsAre(false, false, false)) << "shown after the switch time";
    StepSeconds(0.25f);
    EXPECT_THAT(Out(), ElementsAre(false, true, false));
}

TEST_F(WeaponInventoryTest, TheWheelCyclesOneOwnedWeaponPerTurn) {
    inventory->firstWeapon = 1;
    StepFrames(1);
    // Weapons 1 and 3 are now owned, so one turn up from 1 has to pass over 2.
    inventory->GiveWeapon(3);
    Wheel(1);
    EXPECT_EQ(inventory->currentWeapon, 3);
    for (int frame = 0; frame < 30; ++frame) {  // held: still one turn
        StepFrames(1);
        ASSERT_EQ(inventory->currentWeapon, 3) << "frame " << frame;
    }
    // Returning to zero lets the next turn in the same direction count.
    Wheel(0);
    Wheel(1);
    EXPECT_EQ(inventory->currentWeapon, 1) << "past the end it wraps, skipping the empty slot";
    // A reversed turn counts without a zero in between. Going down from 1 skips the empty slot and
    // wraps to 3.
    Wheel(-1);
    EXPECT_EQ(inventory->currentWeapon, 3);
    StepSeconds(0.25f);
    EXPECT_THAT(Out(), ElementsAre(false, false, true));
}

TEST_F(WeaponInventoryTest, SelectButtonsPickOwnedWeaponsOnly) {
    StepSeconds(0.3f);
    rig.input->selectWeap2Press = true;  // not owned: nothing
    StepFrames(1);
    EXPECT_EQ(inventory->currentWeapon, 1);
    // The press is not set again: the flag raised above takes effect once the weapon is owned.
    inventory->GiveWeapon(2);
    StepFrames(1);
    EXPECT_EQ(inventory->currentWeapon, 2);
}

TEST_F(WeaponInventoryTest, AClaimLendsTheClaimedWeaponAsTheOnlyOne) {
    StepSeconds(0.3f);
    inventory->GiveWeapon(2);
    int setUps = 0;
    inventory->onSetUp = [&](WeaponInventory&) { ++setUps; };
    inventory->isClaimingGun = true;
    inventory->claimedGunIndex = 3;
    // Runs set-up again through the operation's name. The claim replaces the owned set, so weapons
    // 1 and 2 are no longer held.
    EXPECT_TRUE(CallOp(*inventory, "SetUpWeapons"));
    EXPECT_EQ(setUps, 1);
    EXPECT_EQ(inventory->currentWeapon, 3);
    EXPECT_FALSE(inventory->HasWeapon(1));
    EXPECT_FALSE(inventory->HasWeapon(2));
    Wheel(1);
    EXPECT_EQ(inventory->currentWeapon, 3) << "cycling stays on the lent weapon";
    StepSeconds(0.3f);
    EXPECT_THAT(Out(), ElementsAre(false, false, true));
}

TEST_F(WeaponInventoryTest, BadNumbersAreRefusedWithALineNamingThem) {
    StepFrames(1);
    struct Case {
        int number;
        const char* message;
    };
    const std::vector<Case> cases = {
        {7, "cannot select weapon 7, the inventory holds weapons 0 to 3"},
        {-1, "cannot select weapon -1, the inventory holds weapons 0 to 3"},
        {0, "cannot select weapon 0, its slot is empty"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        ExpectError(c.message);
        EXPECT_FALSE(inventory->SelectWeapon(c.number));
        EXPECT_TRUE(LogContains(std::string("WeaponInventory on 'Player': ") + c.message));
    }
    // Weapon 2 exists but is not owned. The refusal is logged, yet it needs no ExpectError as the
    // bad numbers do.
    EXPECT_FALSE(inventory->SelectWeapon(2));
    EXPECT_TRUE(LogContains("weapon 2 is not owned"));
    EXPECT_EQ(inventory->currentWeapon, 1);

    ExpectError("cannot claim weapon 9");
    inventory->isClaimingGun = true;
    inventory->claimedGunIndex = 9;
    // A claim outside the slots is reported, and weapon 1 stays current.
    inventory->SetUpWeapons();
    EXPECT_EQ(inventory->currentWeapon, 1);
}
