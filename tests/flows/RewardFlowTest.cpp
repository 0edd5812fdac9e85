/*
 * Plays to the points where a rewarded video is offered (the revive, the doubled coins, the
 * chapter gates) and checks what changes when it is watched to the end and what stays when it is
 * closed early or declined. The scripts set the video's outcome with "reward earn" or "reward
 * close" before the tap that starts it; without either, the video counts as watched. Results are
 * read from the transcript by position, so the prints made by the shared script pieces count too.
 */
#include <gmock/gmock.h>

#include "FlowFixture.h"
#include "FlowScripts.h"
#include "MissionTally.h"

namespace {

class RewardFlowTest : public FlowFixture {
protected:
    // Chapter 1 level 1 with the player standing still until the soldiers have brought the
    // revive offer up.
    static std::string UntilReviveOffer() {
        // Ends with a print of the player, the time and the video flag while the offer is up.
        // Those are print 0 of their kind, and whatever a test prints afterwards starts at 1.
        return FlowScripts::Launch() + FlowScripts::PlayFromMap("Map1_Level1", "DustEnvironment") +
               "until-active SceneUIManager.revivePanelDialog 300\n"
               "print player\nprint time\nprint field SceneUIManager.rewardedVideoShown\n";
    }
    static double HitPoints(const ScriptTranscript::Event& player) {
        // The fallback of -1 lies outside the range of a living player, so a missing value fails
        // the check for more than 0.
        return player.value("hitPoints", -1.0);
    }
    static double TimeScale(const ScriptTranscript& run, int n) {
        const auto times = run.Of("time");
        // A negative n counts from the end: with two prints, -1 gives 2 - 1 = 1, the last. The sum
        // is unsigned and wraps round to the right index, and at() throws when there is no such
        // print.
        return times.at(n < 0 ? times.size() + n : n).value("timeScale", -1.0);
    }
};

TEST_F(RewardFlowTest, AWatchedReviveRestoresTheLevelsHitPointsAndTheMissionGoesOn) {
    // The outcome is set before the tap, because the tap starts the video. The bot then has to
    // win, which shows that the revived mission can still be finished.
    const ScriptTranscript run = RunScript(UntilReviveOffer() +
                                               "reward earn\n"
                                               "tap ReviveWatchVideo\n"
                                               "until-inactive SceneUIManager.revivePanelDialog 5\n"
                                               "print player\nprint time\n"
                                               "print field SceneUIManager.rewardedVideoShown\n"
                                               "bot win 300\n",
                                           "revived");
    ASSERT_EQ(run.exit(), 0) << ::testing::PrintToString(run.Failures());
    const auto players = run.Of("player");
    // One print at the offer and one after the revive; both are indexed below.
    ASSERT_EQ(players.size(), 2u);
    // The offer comes below 30 hit points and freezes the game.
    EXPECT_GT(HitPoints(players[0]), 0);
    EXPECT_LT(HitPoints(players[0]), 30);
    EXPECT_EQ(TimeScale(run, 0), 0.0);
    // The level gives the player 150 hit points; the revive fills them up again.
    EXPECT_EQ(HitPoints(players[1]), 150);
    EXPECT_EQ(TimeScale(run, 1), 1.0);
    // Reads the last print, made after the revive: the flag must be down again once the video has
    // paid.
    EXPECT_EQ(run.Field("SceneUIManager.rewardedVideoShown"), false);
    const int revived = run.IndexOfLog("Player Revived : 150");
    EXPECT_GE(revived, 0);
    // The win is searched for from the revive onwards, so it can only be one that came after it.
    EXPECT_GT(run.IndexOfLog("Game Complete called", revived), revived);
}

TEST_F(RewardFlowTest, AReviveVideoClosedEarlyLeavesTheOfferUpAndTheGameFrozen) {
    // Four seconds are enough for the video to be closed and for any late effect to show.
    const ScriptTranscript run = RunScript(UntilReviveOffer() +
                                               "reward close\n"
                                               "tap ReviveWatchVideo\n"
                                               "wait 4\n"
                                               "print active SceneUIManager.revivePanelDialog\n"
                                               "print player\nprint time\n",
                                           "closed");
    ASSERT_EQ(run.exit(), 0) << ::testing::PrintToString(run.Failures());
    const auto players = run.Of("player");
    ASSERT_EQ(players.size(), 2u);
    // Unchanged hit points show two things: the closed video healed nothing, and the soldiers did
    // no harm while the game was frozen.
    EXPECT_EQ(HitPoints(players[1]), HitPoints(players[0]));
    EXPECT_EQ(run.Active("SceneUIManager.revivePanelDialog"), true);
    EXPECT_EQ(TimeScale(run, -1), 0.0);
    // A negative index means that the log line was not found.
    EXPECT_LT(run.IndexOfLog("Player Revived : 150"), 0);
}

// Declining the offer ends the mission: a plain defeat, except in chapter 5, whose defeat
// still pays for the kills.
TEST_F(RewardFlowTest, ADeclinedReviveEndsTheMissionAndOnlyChapterFivePaysForIt) {
    struct Case {
        const char* name;
        // Four levels unlocked in chapter 4 open the gate to chapter 5.
        std::vector<std::pair<std::string, int>> saved;
        const char* level;
        // Chapter 5 needs a kill before the defeat, or its payout would be 0 and look just like a
        // plain defeat. Chapter 1 needs none.
        const char* fight;    // what the player does before standing still
        // The two defeats take different ways. Chapter 1 shows the lose dialog, then a loading
        // panel that has to be closed by its button, then the game-over dialog. Chapter 5 goes
        // straight to the game-over dialog and its rewards.
        const char* outcome;  // the screens up to the last one
        bool pays;
        // Null where no fail event is checked.
        const char* failEvent;
    };
    const Case cases[] = {
        {"chapter 1",
         {},
         "Map1_Level1",
         "",
         "until-active SceneUIManager.YouLose_Dialogue 3\n"
         "until-active FakeLoadingAdHandler.cross_Btn_GB 10\n"
         "tap FakeLoadingAdHandler.cross_Btn_GB\n"
         "until-active SceneUIManager.gameOverDialogue 2\n",
         false,
         "Chapter_1_Level_1_Fail"},
        {"chapter 5",
         {{"Unlocked_Desert_Levels3", 4}},
         "Map5_Level1",
         "wait 2\naim nearest head\nfire 40\n",
         "until-active SceneUIManager.gameOverDialogue 3\n"
         "until-active SceneUIManager.reward_grenade 5\n",
         true,
         nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The soldiers must wear the player down before the offer comes, hence the long limit of
        // 600.
        const ScriptTranscript run = RunScript(
            FlowScripts::Launch(c.saved) + FlowScripts::PlayFromMap(c.level, "DustEnvironment") +
                c.fight + "until-active SceneUIManager.revivePanelDialog 600\n" +
                "tap ReviveNoThanks\n" + c.outcome + FlowScripts::PrintResults() +
                "print active SceneUIManager.fakeLoading\n"
                "print constants\nprint prefs\nprint time\n",
            c.name);
        ASSERT_EQ(run.exit(), 0) << ::testing::PrintToString(run.Failures());
        EXPECT_GE(run.IndexOfLog("Gameover true called"), 0);
        EXPECT_EQ(TimeScale(run, -1), 0.0);
        EXPECT_EQ(run.Active("SceneUIManager.fakeLoading"), false);
        const MissionTally tally = MissionTally::From(run.Constants());
        // One kill by a head shot pays 100 + 10, so chapter 5 would end with 610 coins; chapter 1
        // stays at 500 whatever was shot.
        EXPECT_EQ(run.Prefs().value("totalCoins", 0), 500 + (c.pays ? tally.Payout() : 0));
        if (c.pays) {
            // Keeps the payout checks from passing on a mission that had nothing to pay.
            ASSERT_GE(tally.kills, 1);
            // Shown at once, without a count-up.
            EXPECT_EQ(run.Text("SceneUIManager.totalKillCollonText"),
                      MissionTally::Count(tally.kills));
            EXPECT_EQ(run.Text("SceneUIManager.totalKillText"),
                      MissionTally::Coins(tally.kills * 100));
            EXPECT_EQ(run.Text("SceneUIManager.totalHeadShotsText"),
                      MissionTally::HeadCoins(tally.heads * 10));
            EXPECT_EQ(run.Text("SceneUIManager.totalScoreText"),
                      MissionTally::Coins(tally.Payout()));
        } else {
            // A plain defeat still shows a total, and it reads 0 even if there were kills.
            EXPECT_EQ(run.Text("SceneUIManager.totalScoreText"), MissionTally::Coins(0));
        }
        const auto analytics = run.Analytics();
        if (c.failEvent) {
            EXPECT_THAT(analytics, ::testing::Contains(c.failEvent));
        }
        // A lost mission must not report a completion of any level, whether or not it paid.
        for (const std::string& event : analytics)
            EXPECT_EQ(event.find("_Completed"), std::string::npos) << event;
    }
}

TEST_F(RewardFlowTest, TheDoubleCoinsVideoPaysTwiceItsFigureOnlyWhenWatchedToTheEnd) {
    for (bool watched : {true, false}) {
        SCOPED_TRACE(watched ? "watched" : "closed early");
        // The two cases use different run names, as a name used again carries its saved values
        // over.
        const ScriptTranscript run = RunScript(
            FlowScripts::Launch() + FlowScripts::PlayFromMap("Map1_Level1", "DustEnvironment") +
                FlowScripts::WinAndCollect() + (watched ? "reward earn\n" : "reward close\n") +
                "tap DoubleCoins\n"
                "wait 3\n"
                "print prefs\n"
                "print text SceneUIManager.totalScoreText\n"
                "print interactable DoubleCoins\n"
                "print active SceneUIManager.doubleCoinsDialog\n"
                "print active SceneUIManager.rewardedPopup\n",
            watched ? "watched" : "closed");
        ASSERT_EQ(run.exit(), 0) << ::testing::PrintToString(run.Failures());
        // The script prints no constants of its own, so these are the ones from the results.
        const MissionTally tally = MissionTally::From(run.Constants());
        ASSERT_EQ(tally.kills, 3);
        const int paid = 500 + tally.Payout();
        // The last prefs print follows the video; the one before it is from the results and shows
        // the normal payout already saved.
        EXPECT_EQ(run.Prefs(-2).value("totalCoins", 0), paid);
        // Three kills and one head shot: the base is 3 * 105 + 10 = 325, doubled 650. It comes on
        // top of the 310 already paid, so the coins go from 810 to 1460.
        const int doubled = 2 * tally.DoubleCoinsBase();
        EXPECT_EQ(run.Prefs().value("totalCoins", 0), watched ? paid + doubled : paid);
        // After the video the total shows the doubled figure alone, 650 in that example, and not
        // the sum of both payments.
        EXPECT_EQ(run.Text("SceneUIManager.totalScoreText"),
                  MissionTally::Coins(watched ? doubled : tally.Payout()));
        // A paid offer cannot be taken twice; an unpaid one stays.
        const auto interactable = run.Of("interactable").back().at("interactable");
        EXPECT_EQ(interactable, !watched);
        EXPECT_EQ(run.Active("SceneUIManager.doubleCoinsDialog"), !watched);
        EXPECT_EQ(run.Active("SceneUIManager.rewardedPopup"), !watched);
        // Both sides are bools: the log line must be there when the video was watched and absent
        // when it was not.
        EXPECT_EQ(run.IndexOfLog("Rewarded Double Coins Paid after") >= 0, watched);
    }
}

// Results that paid nothing offer no video to double them; results that paid do.
TEST_F(RewardFlowTest, TheDoubleCoinsOfferShowsOnlyWhenThereIsSomethingToDouble) {
    // Chapter 5 pays for a declined revive; giving up before a kill pays 0.
    const ScriptTranscript run =
        RunScript(FlowScripts::Launch({{"Unlocked_Desert_Levels3", 4}}) +
                      FlowScripts::PlayFromMap("Map5_Level1", "DustEnvironment") +
                      "wait 2\ncall FpsPlayer.ApplyDamage 1000\n"
                      "until-active SceneUIManager.revivePanelDialog 5\ntap ReviveNoThanks\n"
                      "until-active SceneUIManager.reward_grenade 8\n"
                      "print active SceneUIManager.doubleCoinsDialog\n"
                      "print active SceneUIManager.rewardedPopup\nprint constants\n",
                  "nothing to double");
    ASSERT_EQ(run.exit(), 0) << ::testing::PrintToString(run.Failures());
    // The checks below mean something only if nothing was earned. Missing counters would give -110
    // and stop the test here too.
    ASSERT_EQ(MissionTally::From(run.Constants()).Payout(), 0);
    EXPECT_EQ(run.Active("SceneUIManager.doubleCoinsDialog"), false);
    EXPECT_EQ(run.Active("SceneUIManager.rewardedPopup"), false);

    // The counterpart: the same dialog does show after a win that paid, so its absence above is
    // due to the empty payout.
    const ScriptTranscript won = RunScript(
        FlowScripts::Launch() + FlowScripts::PlayFromMap("Map1_Level1", "DustEnvironment") +
            FlowScripts::WinAndCollect() + "print active SceneUIManager.doubleCoinsDialog\n",
        "something to double");
    ASSERT_EQ(won.exit(), 0) << ::testing::PrintToString(won.Failures());
    EXPECT_EQ(won.Active("SceneUIManager.doubleCoinsDialog"), true);
}

// Each gate of the chapter map opens for a watched video and stays open on the next launch.
TEST_F(RewardFlowTest, AWatchedVideoOpensEachChapterGateForGood) {
    struct Gate {
        // Names both the video button and the saved value, "WatchVideo1" and "Chapter1", and is
        // one less than the chapter that opens: gate 1 leads to the second map.
        int number;
        const char* button;
        const char* lock;
    };
    const Gate gates[] = {{1, "SecondMap_Button", "SecondMap_Lock"},
                          {2, "ThirdMap_Button", "ThirdMap_Lock"},
                          {3, "FourthMap_Button", "FourthMap_Lock"},
                          {4, "FifthMap_Button", "FifthMap_Lock"},
                          {5, "SixthMap_Button", "SixthMap_Lock"},
                          {6, "MainMenu_EndlessMode_Button", "MainMenu_EndlessMode_Lock"}};
    // Looks at each gate twice, at its button and at its lock, in the order of the table. The same
    // text is used before the videos, after them and on the next launch, so the positions match in
    // all three.
    std::string looks;
    for (const Gate& gate : gates)
        looks +=
            std::string("print interactable ") + gate.button + "\nprint active " + gate.lock + "\n";
    std::string watch = FlowScripts::Launch() + "tap ChaptersButton\nframes 1\n" + looks;
    // The gates are opened one after another in a single visit to the map, with time for each
    // video to end before the next tap.
    for (const Gate& gate : gates)
        watch +=
            "tap WatchVideo" + std::to_string(gate.number) + "\ntap WatchVideoButton\nwait 3\n";
    watch += looks + "print prefs\n";
    const ScriptTranscript first = RunScript(watch, "gates");
    ASSERT_EQ(first.exit(), 0) << ::testing::PrintToString(first.Failures());
    // The same run name as above makes this launch start from the values the first one saved. That
    // is what tests that the gates stay open.
    const ScriptTranscript again =
        RunScript(FlowScripts::Launch() + "tap ChaptersButton\nframes 1\n" + looks, "gates");
    ASSERT_EQ(again.exit(), 0) << ::testing::PrintToString(again.Failures());

    const auto before = first.Of("interactable");
    // Six prints from before the videos, then six from after them.
    ASSERT_EQ(before.size(), 2 * std::size(gates));
    const auto locks = first.Of("active");
    const auto later = again.Of("interactable");
    const auto laterLocks = again.Of("active");
    ASSERT_EQ(later.size(), std::size(gates));
    for (size_t i = 0; i < std::size(gates); ++i) {
        SCOPED_TRACE(gates[i].button);
        // The same gate in the second look: the fourth map's button is print 2 before the videos
        // and print 8 after them.
        const size_t opened = i + std::size(gates);
        EXPECT_EQ(before[i].at("interactable"), false);
        EXPECT_EQ(locks[i].at("active"), true);
        EXPECT_EQ(before[opened].at("interactable"), true);
        EXPECT_EQ(locks[opened].at("active"), false);
        EXPECT_EQ(first.Prefs().value("Chapter" + std::to_string(gates[i].number), 0), 1);
        // No video is watched in the second run, so an open gate here can only come from the saved
        // values.
        EXPECT_EQ(later[i].at("interactable"), true);
        EXPECT_EQ(laterLocks[i].at("active"), false);
    }
}

}  // namespace
