/*
 * Covers how the player gets a weapon at mission start: the gun selected beforehand, or a gun
 * claimed in a pop-up that freezes game time. In both cases input->mouseWheel is held at 1 for a
 * fixed time and then returns to 0. The tests step to either side of each deadline to pin it down.
 */
#include <gtest/gtest.h>

#include "PlayerControlsFixture.h"
#include "SceneUIManagerFixture.h"

class WeaponSetUpTest : public PlayerControlsFixture {};

TEST_F(WeaponSetUpTest, TheMissionStartsWithTheSelectedGunAndCyclesForTwoAndAHalfSeconds) {
    // Selection 1 ends up as inventory weapon 2, and the 2.5 s cycle must not change that.
    Constants::gunSelected = 1;
    // Stand for left-overs of an earlier mission; the start has to clear both flags.
    Constants::fired = true;
    Constants::transparent = true;
    BuildScene();
    StepFrames(1);
    EXPECT_EQ(inventory->currentWeapon, 2);
    EXPECT_TRUE(inventory->HasWeapon(2));
    EXPECT_FALSE(Constants::fired);
    EXPECT_FALSE(Constants::transparent);
    struct Sample {
        float at;  // seconds since the start
        float wheel;
    };
    float now = 0;
    for (const Sample& s : {Sample{0.1f, 1}, Sample{2.4f, 1}, Sample{2.6f, 0}, Sample{4, 0}}) {
        // Samples are times since the start, so each step is a difference: 0.1, 2.3, 0.2 and 1.4
        // s.
        StepSeconds(s.at - now);
        now = s.at;
        EXPECT_EQ(input->mouseWheel, s.wheel) << "at " << s.at << " s";
    }
    EXPECT_EQ(inventory->currentWeapon, 2);
}

class WeaponClaimTest : public SceneUIManagerFixture {
protected:
    static constexpr int kLevel = 4;
    void SetUp() override {
        SceneUIManagerFixture::SetUp();
        withInventory = true;
        Constants::levelSelected = kLevel;
        configure = [this](SceneUIManager& c) {
            c.isClaimWeaponLevel[kLevel] = true;
            // The player's input and the HUD pieces the weapon rules drive.
            c.player_Weapons_Script->gameObject().AddComponent<InputControl>();
            Make("Controls")->AddComponent<JumpingScript>();
            GameObject* crosshair = Make("Reticle");
            RectTransformOf(*crosshair);
            crosshair->AddComponent<DynamicReticle>();
        };
    }
    InputControl& Input() { return *inventory->input.As<InputControl>(); }
};

TEST_F(WeaponClaimTest, TheClaimedGunArrivesAFifthOfASecondAfterTheOfferCloses) {
    ExpectError("i am close claim gun");
    StartMission();
    ASSERT_EQ(Time::timeScale(), 0);
    ASSERT_TRUE(ui->claimWeaponPopup->activeSelf());
    EXPECT_EQ(inventory->currentWeapon, 1);

    CallOp(*ui, "ClaimWeapon");  // the reward of the offer's video
    // Three seconds of frames pass with the time scale at 0, so a delay counted in game time does
    // not advance.
    StepSeconds(3);
    EXPECT_EQ(inventory->currentWeapon, 1) << "arrived while the offer was open";
    EXPECT_FALSE(inventory->HasWeapon(ui->whichWeaponTo_Claim));

    CallOp(*ui, "CloseWeaponClaimPopup");
    StepSeconds(0.15f);
    EXPECT_EQ(inventory->currentWeapon, 1);
    StepSeconds(0.1f);
    EXPECT_EQ(inventory->currentWeapon, ui->whichWeaponTo_Claim);
    EXPECT_TRUE(inventory->HasWeapon(ui->whichWeaponTo_Claim));
    EXPECT_FALSE(inventory->HasWeapon(1)) << "the claimed gun is the only one";

    // The start's 2.5 s cycle was cancelled; the claim's own runs 4 s.
    EXPECT_EQ(Input().mouseWheel, 1);
    // This reaches 3.95 s after the close and the next step 4.25 s, on either side of the end of
    // the claim's cycle.
    StepSeconds(3.7f);
    EXPECT_EQ(Input().mouseWheel, 1);
    StepSeconds(0.3f);
    EXPECT_EQ(Input().mouseWheel, 0);
    EXPECT_EQ(inventory->currentWeapon, ui->whichWeaponTo_Claim);
}
