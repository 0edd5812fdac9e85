/*
 * Runs a mission to its end and checks what follows: the dialogues and their timing, the coins
 * paid, the counted-up figures, the analytics lines and the doubling offer. A test sets the prefs
 * and Constants first, starts the mission, enters a score and then ends it through GameComplete or
 * Later. Simulated time is stepped to just before and just after a deadline, so both the wait and
 * its end are pinned. Victories and unpaid defeats stop at the fake-loading panel and go on when
 * it is dismissed, while the paid defeat skips it.
 */
#include <gtest/gtest.h>

#include "SceneUIManagerFixture.h"
#include "mission/DoubleCoinsScript.h"
#include "state/Coins.h"

class SceneUIManagerResultsTest : public SceneUIManagerFixture {
protected:
    // k13 stands before the head-shot figure, k15 before the kill and total figures. The tests
    // compare whole label texts, so the padding has to match to the character.
    static constexpr const char* k13 = ":             ";
    static constexpr const char* k15 = ":               ";

    bool Shown(const Ref<GameObject>& object) { return object->activeSelf(); }
    // The fake-loading panel is dismissed (the scene wires its hiding to this call).
    void DismissFakeLoading() {
        // Hiding the panel alone is not enough: the call after it is what opens the results or the
        // defeat dialogue.
        ui->fakeLoading->SetActive(false);
        ui->ShowGameOverDialoguesAfterFakeLoading();
    }
    // Runs the victory sequence up to the results; the mission must have started.
    void WinUpToResults() {
        ui->GameComplete();
        // Adds up the waits in order: 1.5 s real and 2 s game time before the victory dialogue, 5
        // s until the fake loading, and 0.1 s of margin.
        StepSeconds(1.5f + 2 + 5 + 0.1f);
        // A failed ASSERT leaves only this helper; the calling test still runs its remaining
        // checks.
        ASSERT_TRUE(Shown(ui->fakeLoading));
        DismissFakeLoading();
        StepFrames(1);
    }
};

TEST_F(SceneUIManagerResultsTest, VictoryPresentsThenPaysAndCountsTheFiguresUp) {
    withAudio = true;
    StartAds();
    Prefs::SetInt("Selected_Map", 2);
    // Map and level count from zero, the event name from one: map 2 and level 3 give
    // Chapter_3_Level_4.
    Constants::levelSelected = 3;
    StartMission();
    Score(7, 2);
    Prefs::SetInt("totalCoins", 1000);
    const int interstitials = Interstitials();

    ui->GameComplete();
    EXPECT_TRUE(LogContains("Game Complete called"));
    EXPECT_TRUE(Logged("Chapter_3_Level_4_Completed"));
    // 3.4 s is 0.1 s short of the 3.5 s wait; the 0.2 s step further down crosses it.
    StepSeconds(1.5f + 1.9f);
    EXPECT_FALSE(Shown(ui->YouWonDialogue)) << "1.5 real + 2 game seconds first";
    StepSeconds(0.2f);
    for (auto* o : {&ui->YouWonDialogue, &ui->youwincanves, &ui->victorycamera})
        EXPECT_TRUE(Shown(*o)) << (*o)->name();
    for (auto* o : {&ui->gameplay_panle, &ui->pausebtn, &ui->healthbtn, &ui->minimap})
        EXPECT_FALSE(Shown(*o)) << (*o)->name();
    EXPECT_EQ(Plays("complete"), 1);

    StepSeconds(5);
    EXPECT_FALSE(Shown(ui->YouWonDialogue));
    EXPECT_TRUE(Shown(ui->gameplay_panle));
    EXPECT_TRUE(Shown(ui->fakeLoading));
    StepFrames(12);
    EXPECT_EQ(Interstitials(), interstitials + 1);
    // Payment hangs on the dismissal and not on a timer, so letting more time pass must leave the
    // balance alone.
    StepSeconds(2);
    EXPECT_EQ(Coins::Balance(), 1000) << "nothing paid behind the fake-loading panel";

    DismissFakeLoading();
    EXPECT_TRUE(Shown(ui->reward_grenade));
    StepFrames(1);
    // 7 kills at 100 and 2 head shots at 10 make 720, on top of the 1000 set above.
    EXPECT_EQ(Coins::Balance(), 1720);
    EXPECT_EQ(Time::timeScale(), 0);
    // The "x" counts are complete at once, while the coin figures beside them start at 0 and count
    // up.
    EXPECT_EQ(ui->totalHeadShotsCollonText->text, "x2");
    EXPECT_EQ(ui->totalKillCollonText->text, "x7");
    EXPECT_EQ(ui->totalHeadShotsText->text, std::string(k13) + "0");
    EXPECT_EQ(ui->totalKillText->text, std::string(k15) + "0");

    // Keeps a text only when it differs from the last one, so the list holds the steps of the
    // count-up without the frames spent waiting.
    std::vector<std::string> totals;
    for (int frame = 0; frame < 60 * 6; ++frame) {
        StepFrames(1);
        if (totals.empty() || totals.back() != ui->totalScoreText->text)
            totals.push_back(ui->totalScoreText->text);
        // Frame 177 is the 178th step of this loop and the 179th since the dismissal, just under 3
        // s at 60 frames a second, so only the starting 0 may have been seen.
        if (frame == 60 * 3 - 3) {
            EXPECT_EQ(totals.size(), 1u) << "3 s of real time first";
        }
    }
    // 0 to 720 in steps of 10 gives 73 texts, the starting 0 included.
    ASSERT_EQ(totals.size(), 73u);
    for (size_t i = 0; i < totals.size(); ++i)
        EXPECT_EQ(totals[i], std::string(k15) + std::to_string(i * 10));
    EXPECT_EQ(ui->totalHeadShotsText->text, std::string(k13) + "20");
    EXPECT_EQ(ui->totalKillText->text, std::string(k15) + "700");
    // One sound per step of 10: 20 / 10 for head shots, 700 / 10 for kills and 720 / 10 for the
    // total.
    EXPECT_EQ(Plays("counter"), 2 + 70 + 72);
    EXPECT_EQ(Coins::Balance(), 1720) << "paid once";
}

TEST_F(SceneUIManagerResultsTest, VictoryRaisesOnlyTheFurthestLevelsCount) {
    struct Case {
        int map, level;
        // nullopt means the key is absent, which differs from a stored 0.
        std::optional<int> before, after;
    };
    // The count goes up only when it equals level + 1: level 3 with 4 open gives 5, but with 5
    // open it stays 5.
    const Case cases[] = {
        {2, 3, 4, 5},                        // the furthest open level
        {2, 3, 5, 5},                        // an earlier level
        {0, 19, 20, 21},                     // the last level completes the chapter
        {3, 0, std::nullopt, std::nullopt},  // never opened: no count is created
        {7, 0, std::nullopt, std::nullopt},  // endless mode
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("map " + std::to_string(c.map) + " level " + std::to_string(c.level));
        // The endless case expects no completion line although the cases before it log one, so
        // each case needs a run of its own.
        NewRun();
        const std::string key = "Unlocked_Desert_Levels" + std::to_string(c.map);
        if (c.before) Prefs::SetInt(key, *c.before);
        Prefs::SetInt("Selected_Map", c.map);
        Constants::levelSelected = c.level;
        StartMission();
        ui->GameComplete();
        // Checks the key itself, because reading a value could not tell a missing count from one
        // created with the default.
        EXPECT_EQ(Prefs::HasKey(key), c.after.has_value());
        if (c.after) {
            EXPECT_EQ(Prefs::GetInt(key), *c.after);
        }
        EXPECT_EQ(LogContains("_Completed"), c.map <= 5);
    }
}

TEST_F(SceneUIManagerResultsTest, DoubleCoinsPaysTwiceTheBonusFigureThroughEveryOffer) {
    // Each offer stores its handler and shows a rewarded video; a watched one pays.
    using Offer = std::function<void(SceneUIManager&, DoubleCoinsScript&)>;
    const std::pair<const char*, Offer> offers[] = {
        {"SceneUIManager.Show_RewardedVideo_DoubleCoins",
         [](SceneUIManager& m, DoubleCoinsScript&) { m.Show_RewardedVideo_DoubleCoins(); }},
        {"SceneUIManager.RewardedVideoComplete",
         [](SceneUIManager& m, DoubleCoinsScript&) { m.RewardedVideoComplete(); }},
        {"DoubleCoinsScript.Show_RewardedVideo_DoubleCoins",
         [](SceneUIManager&, DoubleCoinsScript& s) { s.Show_RewardedVideo_DoubleCoins(); }},
    };
    for (const auto& [name, offer] : offers) {
        SCOPED_TRACE(name);
        NewRun();
        ExpectError("Rewarded_Called");
        StartAds();
        StartMission();
        // Built in all three cases, though only the last offer uses it, so that every offer can be
        // called the same way.
        auto* button = Make("DoubleCoinsOffer")->AddComponent<DoubleCoinsScript>();
        Score(7, 2);
        // Stands for what a victory with this score has already paid: 7 * 100 + 2 * 10.
        Prefs::SetInt("totalCoins", 720);
        offer(*ui, *button);
        EXPECT_EQ(Coins::Balance(), 720) << "nothing before the video is watched";
        ASSERT_TRUE(
            StepUntil([this] { return LogContains("Rewarded Double Coins Paid after"); }, 4));
        // The bonus figure for this score is 755, not the 720 of the normal payout; twice 755 is
        // 1510, which brings the balance to 2230.
        EXPECT_EQ(Coins::Balance(), 720 + 1510);
        // The field keeps the single figure; only the label and the payment are doubled.
        EXPECT_EQ(ui->totalscore, 755);
        EXPECT_EQ(ui->totalScoreText->text, std::string(k15) + "1510");
        EXPECT_FALSE(ui->doubleCoinsButton->interactable);
        EXPECT_FALSE(ui->doubleCoinsButton->GetComponent<Animator>()->enabled);
        EXPECT_FALSE(Shown(ui->doubleCoinsDialog));
        EXPECT_FALSE(Shown(ui->rewardedPopup));
    }
}

// A big score counts up for 12 s of real time; the offer is paid in the middle of it.
TEST_F(SceneUIManagerResultsTest, DoubleCoinsPaidDuringTheCountUpKeepsTheDoubledTotal) {
    ExpectError("Rewarded_Called");
    StartAds();
    StartMission();
    // Pays 70 * 100 + 20 * 10 = 7200, which takes 720 steps of 10, one a frame.
    Score(70, 20);
    WinUpToResults();
    StepSeconds(2.5f);  // the fake loading's interstitial has closed
    ui->Show_RewardedVideo_DoubleCoins();
    ASSERT_TRUE(StepUntil([this] { return LogContains("Rewarded Double Coins Paid after"); }, 4));
    // Guards the premise: had the count-up already ended, the checks below would pass without
    // testing the overlap.
    ASSERT_NE(ui->totalScoreText->text, std::string(k15) + "7200") << "the count-up was over";
    // Longer than the rest of the count-up, so a count still running would have overwritten the
    // doubled label by now.
    StepSeconds(15);
    EXPECT_EQ(ui->totalScoreText->text, std::string(k15) + "15100");
    // Both payments stand: 7200 for the victory and 2 * 7550 for the offer.
    EXPECT_EQ(Coins::Balance(), 7200 + 15100);
}

TEST_F(SceneUIManagerResultsTest, DoubleCoinsClosedEarlyPaysNothing) {
    ExpectError("Rewarded_Called");
    StartAds();
    StartMission();
    Score(7, 2);
    // The outcome has to be queued before the offer shows its video.
    sim().QueueShowOutcome(AdFormat::Rewarded, ShowOutcome::ClosedEarly);
    ui->Show_RewardedVideo_DoubleCoins();
    // As long as the paying tests allow for the payment, so an unchanged balance means it was
    // refused and not merely late.
    StepSeconds(4);
    EXPECT_EQ(Coins::Balance(), 0);
    EXPECT_TRUE(Shown(ui->doubleCoinsDialog)) << "the offer stays";
}

TEST_F(SceneUIManagerResultsTest, DecliningTheReviveOffer) {
    struct Case {
        int map;
        bool pays;
    };
    for (const Case& c : {Case{4, true}, Case{2, false}}) {
        SCOPED_TRACE("map " + std::to_string(c.map));
        NewRun();
        withAudio = true;
        Prefs::SetInt("Selected_Map", c.map);
        Constants::levelSelected = 6;
        StartMission();
        Score(7, 2);
        // Sets up by hand the state in which the offer is open: panel visible and time frozen.
        // Later has to undo both.
        ui->revivePanelDialog->SetActive(true);
        Time::SetTimeScale(0);

        ui->Later(true);
        EXPECT_TRUE(LogContains("Gameover true called"));
        EXPECT_EQ(Time::timeScale(), 1);
        EXPECT_FALSE(Shown(ui->revivePanelDialog));
        StepSeconds(1.6f);
        EXPECT_EQ(Plays("fail"), 1);
        EXPECT_EQ(Shown(ui->gameOverDialogue), c.pays) << "the paid defeat shows it first";
        EXPECT_EQ(Shown(ui->YouLose_Dialogue), !c.pays);
        // The paid defeat on map 4 logs no fail event; the unpaid one on map 2 logs
        // Chapter_3_Level_7.
        EXPECT_EQ(Logged("Chapter_5_Level_7_Fail"), false);
        EXPECT_EQ(Logged("Chapter_3_Level_7_Fail"), !c.pays);
        StepSeconds(3);
        EXPECT_FALSE(Shown(ui->YouLose_Dialogue));
        if (c.pays) {
            EXPECT_FALSE(Shown(ui->gameOverDialogue));
            EXPECT_FALSE(Shown(ui->fakeLoading)) << "figures without the fake-loading panel";
            EXPECT_EQ(Coins::Balance(), 720);
            // The dialogue was still up 3 s ago, too recently for the victory's 3 s wait and
            // count-up, so these figures are written without them.
            EXPECT_EQ(ui->totalHeadShotsText->text, std::string(k13) + "20");
            EXPECT_EQ(ui->totalKillText->text, std::string(k15) + "700");
            EXPECT_EQ(ui->totalScoreText->text, std::string(k15) + "720");
            EXPECT_EQ(ui->totalKillCollonText->text, "x7");
            EXPECT_TRUE(Shown(ui->reward_grenade));
            EXPECT_EQ(Time::timeScale(), 0);
        } else {
            EXPECT_TRUE(Shown(ui->fakeLoading));
            EXPECT_FALSE(Shown(ui->gameOverDialogue));
            // The same dismissal that opens the results after a victory opens the game-over
            // dialogue here.
            DismissFakeLoading();
            StepFrames(1);
            EXPECT_TRUE(Shown(ui->gameOverDialogue));
            EXPECT_EQ(Time::timeScale(), 0);
            EXPECT_EQ(Coins::Balance(), 0) << "a defeat pays nothing";
        }
    }
}

TEST_F(SceneUIManagerResultsTest, LaterWithoutGameOverPlaysTheVictorySequence) {
    StartMission();
    Score(3, 0);
    ui->Later(false);
    EXPECT_TRUE(LogContains("Gameover false called"));
    // 3.6 s, just past the same 3.5 s wait that GameComplete has.
    StepSeconds(1.5f + 2.1f);
    EXPECT_TRUE(Shown(ui->YouWonDialogue));
}

TEST_F(SceneUIManagerResultsTest, ResultsSwitchTheLauncherCrosshairOff) {
    withLauncher = true;
    StartMission();
    Score(1, 0);
    WinUpToResults();
    EXPECT_FALSE(launcher->crosshairOn);
    // One kill without a head shot pays 100.
    EXPECT_EQ(Coins::Balance(), 100);
}
