/*
 * Checks the offer to lend a weapon on level index 2: a watched video switches the inventory to
 * the lent weapon, while closing without one keeps the mission's own. The mission starts frozen
 * behind the offer, so the steps have to be claim, close, and then enough game time for the
 * delayed set-up.
 */
#include <gtest/gtest.h>

#include "SceneUIManagerFixture.h"

class SceneUIManagerClaimTest : public SceneUIManagerFixture {
protected:
    void SetUp() override {
        SceneUIManagerFixture::SetUp();
        withAudio = true;
        withInventory = true;
        Constants::levelSelected = 2;
        // Runs at the end of BuildMission, when the list already holds its 20 false entries, so
        // index 2 exists.
        configure = [](SceneUIManager& m) { m.isClaimWeaponLevel[2] = true; };
    }
};

TEST_F(SceneUIManagerClaimTest, AWatchedVideoLendsTheWeaponOnceTheOfferCloses) {
    ExpectError("Rewarded_Called");
    ExpectError("i am close claim gun");
    StartAds();
    StartMission();
    int setUps = 0;
    // Hooked after StartMission, so nothing the inventory did at the start is counted.
    inventory->onSetUp = [&](WeaponInventory&) { ++setUps; };
    ASSERT_EQ(Time::timeScale(), 0);
    EXPECT_EQ(inventory->currentWeapon, 1) << "the mission's own first weapon";

    ui->WatchVideoToClaim_Weapon();
    ASSERT_TRUE(StepUntil([this] { return LogContains("i am close claim gun"); }, 4));
    EXPECT_TRUE(inventory->isClaimingGun);
    EXPECT_EQ(inventory->claimedGunIndex, 6);
    EXPECT_FALSE(ui->cancel_Button->activeSelf());
    EXPECT_FALSE(ui->watchVideo_Button->activeSelf());
    EXPECT_TRUE(ui->continue_Button->activeSelf());
    EXPECT_EQ(ui->descriptionText->text, "Congratulations! You Have Claimed This Gun.");
    StepFrames(12);
    ASSERT_TRUE(Banner());
    EXPECT_EQ(Banner()->position, AdPosition::Top);

    StepSeconds(2);
    EXPECT_EQ(setUps, 0) << "the claim delay is game time, frozen behind the offer";
    ui->CloseWeaponClaimPopup();
    EXPECT_EQ(Time::timeScale(), 1);
    EXPECT_FALSE(ui->claimWeaponPopup->activeSelf());
    EXPECT_EQ(Plays("attack"), 1);
    // The set-up must come between 0.15 and 0.25 s of game time after closing.
    StepSeconds(0.15f);
    EXPECT_EQ(setUps, 0);
    StepSeconds(0.1f);
    EXPECT_EQ(setUps, 1);
    EXPECT_EQ(inventory->currentWeapon, 6);
    EXPECT_FALSE(inventory->HasWeapon(1)) << "the lent weapon is the only one";
}

TEST_F(SceneUIManagerClaimTest, ClosingWithoutAVideoKeepsTheOwnWeapon) {
    StartMission();
    ui->CloseWeaponClaimPopup();
    StepSeconds(1);
    EXPECT_FALSE(inventory->isClaimingGun);
    EXPECT_EQ(inventory->currentWeapon, 1);
    EXPECT_EQ(Time::timeScale(), 1);
}
