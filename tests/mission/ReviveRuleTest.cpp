/*
 * Checks that a hit leaving fewer than 30 hit points offers a revive, and that a watched video
 * accepts it from the panel button or from the controller. The effects are read from the hit
 * points, the panel, rewardedVideoShown and the time scale, which go together: an open offer
 * freezes time, and a revive thaws it and clears the flag.
 */
#include <gtest/gtest.h>

#include "SceneUIManagerFixture.h"
#include "mission/RevivePanelScript.h"

class ReviveRuleTest : public SceneUIManagerFixture {
protected:
    void SetUp() override {
        SceneUIManagerFixture::SetUp();
        // NewRun leaves this flag alone, so every row of the table below gets a player too.
        withPlayer = true;
    }
    bool OfferUp() { return ui->revivePanelDialog->activeSelf(); }
};

TEST_F(ReviveRuleTest, AHitBelowThirtyOpensTheOfferOnce) {
    struct Case {
        const char* name;
        float hitPoints, damage;
        bool offerAlreadyUp, invulnerable;
        float after;
        bool offerUp, dead;
    };
    // Without an open offer, a hit that ends at 0 or lower gives 10 back: 100 - 104 = -4 becomes
    // 6, and 100 - 100 = 0 becomes 10. With the offer up nothing is given back, so 20 - 30 ends at
    // 0 and the player dies.
    const Case cases[] = {
        {"a hit to -4 leaves 6", 100, 104, false, false, 6, true, false},
        {"a hit to exactly 0 leaves 10", 100, 100, false, false, 10, true, false},
        {"below 30", 100, 75, false, false, 25, true, false},
        {"30 is not below 30", 100, 70, false, false, 30, false, false},
        {"while the offer is up a hit can kill", 20, 30, true, false, 0, true, true},
        {"while the offer is up no second offer", 20, 5, true, false, 15, true, false},
        {"an invulnerable player takes no hit", 20, 50, false, true, 20, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        NewRun();
        StartMission();
        player->hitPoints = c.hitPoints;
        player->invulnerable = c.invulnerable;
        // Puts the flag, the panel and the frozen time in the state an earlier offer leaves,
        // without playing that first hit.
        if (c.offerAlreadyUp) {
            ui->rewardedVideoShown = true;
            ui->revivePanelDialog->SetActive(true);
            Time::SetTimeScale(0);
        }
        player->ApplyDamage(c.damage);
        EXPECT_FLOAT_EQ(player->hitPoints, c.after);
        EXPECT_EQ(OfferUp(), c.offerUp);
        EXPECT_EQ(ui->rewardedVideoShown, c.offerUp);
        EXPECT_EQ(Time::timeScale(), c.offerUp ? 0 : 1);
        EXPECT_EQ(LogContains("calling gameover from here"), c.dead);
        EXPECT_EQ(player->movement->inputStopped, c.dead) << "the death message was handled";
    }
}

TEST_F(ReviveRuleTest, AWatchedVideoRevivesAndTheOfferCanComeBack) {
    ExpectError("Rewarded_Called");
    StartAds();
    StartMission();
    // Made after StartMission, because loading the scene would have removed it.
    auto* panel = Make("ReviveButton")->AddComponent<RevivePanelScript>();
    // Both start opposite to what the revive must leave, so the checks further down show a real
    // change.
    player->movement->canRun = false;
    player->movement->cancelSprint = true;
    player->ApplyDamage(80);
    ASSERT_TRUE(OfferUp());

    panel->Show_RewardedVideo_Revive();
    ASSERT_TRUE(StepUntil([this] { return LogContains("Rewarded revive after"); }, 4));
    EXPECT_EQ(LogLinesWith("Rewarded revive"),
              (std::vector<std::string>{"Rewarded revive before", "Rewarded revive after"}));
    EXPECT_TRUE(LogContains("Player Revived : 100"));
    EXPECT_FLOAT_EQ(player->hitPoints, 100);
    EXPECT_FALSE(OfferUp());
    EXPECT_FALSE(ui->rewardedVideoShown);
    EXPECT_EQ(Time::timeScale(), 1);
    EXPECT_TRUE(player->movement->sprintActive);
    EXPECT_TRUE(player->movement->canRun);
    EXPECT_FALSE(player->movement->cancelSprint);

    // 100 - 75 = 25 is below 30 again, and the revive cleared the flag that blocks a second offer.
    player->ApplyDamage(75);
    EXPECT_TRUE(OfferUp()) << "every revive costs one more video";
    EXPECT_EQ(Time::timeScale(), 0);
}

TEST_F(ReviveRuleTest, TheControllersOwnOfferRevivesToo) {
    ExpectError("Rewarded_Called");
    StartAds();
    StartMission();
    // With a maximum other than 100, the log shows that the revive fills up to the maximum.
    player->maximumHitPoints = 150;
    player->ApplyDamage(90);
    ui->Show_RewardedVideo_Revive();
    ASSERT_TRUE(StepUntil([this] { return LogContains("Player Revived : 150"); }, 4));
    EXPECT_FALSE(OfferUp());
}
