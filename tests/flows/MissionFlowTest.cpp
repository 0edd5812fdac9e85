/*
 * Plays whole missions from text scripts and checks the transcript each run leaves. A script is
 * joined from FlowScripts pieces and extra commands, and RunScript carries it out. The transcript
 * is read by kind of print: an index counts from the first print, a negative one from the last,
 * and no index means the last. Adding or moving a print command therefore shifts what the checks
 * read. Each run's exit code is asserted first, because a script that stopped early lacks the
 * later prints.
 */
#include <gmock/gmock.h>

#include "FlowFixture.h"
#include "FlowScripts.h"
#include "MissionTally.h"

namespace {

using ::testing::IsEmpty;

// Adds nothing to the fixture; it gives these tests a suite name of their own.
class MissionFlowTest : public FlowFixture {};

TEST_F(MissionFlowTest, TheBotWinsChapterOneLevelOneOnAFreshInstallAndNextOpensTheGunSelection) {
    // Prefs are printed three times in this run: at the menu, at the results inside WinAndCollect,
    // and after "Next". The checks below read them as 0, 1 and 2. Waiting for the label to read
    // 500 makes sure that the starting coins are there before the first print.
    const ScriptTranscript run =
        RunScript(FlowScripts::FirstLaunch() + "until-text Cash_Text \"500\" 1\nprint prefs\n" +
                      FlowScripts::PlayFromMap("Map1_Level1", "DustEnvironment") +
                      FlowScripts::WinAndCollect() +
                      "tap Next\n"
                      "until-scene MainMenu 10\n"
                      "until-active GunSelectionBG 2\n"
                      "print prefs\n"
                      "print constants\n",
                  "fresh");
    ASSERT_EQ(run.exit(), 0) << ::testing::PrintToString(run.Failures());

    // The first constants print comes from the results. The one at the end of the script is taken
    // after "Next", when the next level is already selected.
    const MissionTally tally = MissionTally::From(run.Constants(0));
    EXPECT_EQ(tally.kills, 3);  // the level's kill target
    EXPECT_GE(tally.heads, 1) << "the bot aims at heads";
    EXPECT_LE(tally.heads, tally.kills) << "a soldier's kill is at most one head shot";
    EXPECT_EQ(run.Constants(0).value("totalEnemies", 0), 3);
    EXPECT_EQ(run.Prefs(0).value("totalCoins", 0), 500);
    const auto atResults = run.Prefs(1);
    // Three kills with one head shot pay 3 * 100 + 1 * 10 = 310, which makes 810 with the starting
    // 500.
    EXPECT_EQ(atResults.value("totalCoins", 0), 500 + tally.Payout());
    EXPECT_EQ(atResults.value("Unlocked_Desert_Levels0", 0), 2);
    EXPECT_EQ(run.Text("SceneUIManager.totalKillCollonText"), MissionTally::Count(tally.kills));
    EXPECT_EQ(run.Text("SceneUIManager.totalHeadShotsCollonText"),
              MissionTally::Count(tally.heads));
    // This line shows the coins for kills alone, 300 for three; head shots have a line of their
    // own, and the total adds both.
    EXPECT_EQ(run.Text("SceneUIManager.totalKillText"), MissionTally::Coins(tally.kills * 100));
    EXPECT_EQ(run.Text("SceneUIManager.totalHeadShotsText"),
              MissionTally::HeadCoins(tally.heads * 10));
    EXPECT_EQ(run.Text("SceneUIManager.totalScoreText"), MissionTally::Coins(tally.Payout()));
    // The results hold the game still.
    EXPECT_EQ(run.Of("time").back().value("timeScale", -1.0), 0.0);

    const int started = run.IndexOfAnalytics("Chapter_1_Level_1_Started");
    // Each search starts at the entry found before it, which checks the order: started, won,
    // completed. An entry that is not found gives -1 and fails the comparison.
    const int won = run.IndexOfLog("Game Complete called", started);
    EXPECT_GE(started, 0);
    EXPECT_GT(won, started);
    EXPECT_GT(run.IndexOfAnalytics("Chapter_1_Level_1_Completed", won), won);

    // "Next" goes back through the menu to the gun selection for level 2.
    const auto afterNext = run.Prefs(2);
    EXPECT_EQ(afterNext.value("NextClicked", 0), 1);
    // The same sum as at the results: going on to the next level must not pay the mission again.
    EXPECT_EQ(afterNext.value("totalCoins", 0), 500 + tally.Payout());
    // Levels count from 0, so 1 is level 2.
    EXPECT_EQ(run.Constants().value("levelSelected", -1), 1);
    EXPECT_GT(run.IndexOfAnalytics("Gun_Selection", won), won);
}

// The surviving enemies go on attacking during the victory presentation; nothing they or
// a game-over zone do can turn the won mission into a defeat.
TEST_F(MissionFlowTest, AWonMissionStaysWonAndPaysWhateverHappensDuringItsPresentation) {
    struct Case {
        const char* name;
        // Runs between the win and the collecting of the results, which is why this script uses
        // "bot win" and CollectVictory separately and not WinAndCollect.
        const char* afterWin;
    };
    const Case cases[] = {
        {"the player hit hard", "call FpsPlayer.ApplyDamage 1000\n"},
        {"the revive offer declined", "call SceneUIManager.Later true\n"},
        {"a game-over zone", "call SceneUIManager.GameOver\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const ScriptTranscript run = RunScript(
            FlowScripts::Launch() + FlowScripts::PlayFromMap("Map1_Level1", "DustEnvironment") +
                "bot win 300\n" + c.afterWin + "wait 1\n" +
                "print active SceneUIManager.revivePanelDialog\n" + FlowScripts::CollectVictory() +
                FlowScripts::PrintResults() +
                "print active SceneUIManager.YouLose_Dialogue\n"
                "print active SceneUIManager.gameOverDialogue\n"
                "print constants\nprint prefs\nprint time\n",
            c.name);
        ASSERT_EQ(run.exit(), 0) << ::testing::PrintToString(run.Failures());
        // The revive panel is the first "active" print of the script, made one second after the
        // interference. The fallback of true makes a missing value fail.
        EXPECT_EQ(run.Of("active").front().value("active", true), false) << "no revive offer";
        EXPECT_EQ(run.Active("SceneUIManager.YouLose_Dialogue"), false);
        EXPECT_EQ(run.Active("SceneUIManager.gameOverDialogue"), false);
        const MissionTally tally = MissionTally::From(run.Constants());
        // The payout is added exactly once, whatever happened after the win.
        EXPECT_EQ(run.Prefs().value("totalCoins", 0), 500 + tally.Payout());
        EXPECT_EQ(run.Text("SceneUIManager.totalScoreText"), MissionTally::Coins(tally.Payout()));
        EXPECT_EQ(run.IndexOfLog("Gameover true called"), -1);
        const auto analytics = run.Analytics();
        // Exactly one report: a second completion would fail here just as a missing one would.
        EXPECT_EQ(std::count(analytics.begin(), analytics.end(), "Chapter_1_Level_1_Completed"), 1);
        EXPECT_EQ(std::count(analytics.begin(), analytics.end(), "Chapter_1_Level_1_Fail"), 0);
        EXPECT_EQ(run.Of("time").back().value("timeScale", -1.0), 0.0);
    }
}

// Chapter 4 opens with a drone: the EMP shot goes where the player looks.
TEST_F(MissionFlowTest, TheDroneAttackBreaksTheDroneThePlayerAimsAt) {
    // The saved "Chapter3" opens the gate to chapter 4, so no earlier level has to be played.
    const ScriptTranscript run = RunScript(FlowScripts::Launch({{"Chapter3", 1}}) +
                                               FlowScripts::PlayFromMap("Map4_Level1", "Dust2") +
                                               "wait 1\n"
                                               "print field DRONEDEAD.health\n"
                                               "aim Drone\n"
                                               "tap DroneAttack\n"
                                               "frames 1\n"
                                               "print field DRONEDEAD.health\n",
                                           "drone");
    ASSERT_EQ(run.exit(), 0) << ::testing::PrintToString(run.Failures());
    const auto healths = run.Of("field");
    // One print before the shot and one after it; the lines below index both.
    ASSERT_EQ(healths.size(), 2u);
    EXPECT_EQ(healths[0].value("value", 0.0), 10.0);
    // The fallback of 10 is the unhurt value, so a print without a value fails and does not pass
    // as a broken drone.
    EXPECT_LE(healths[1].value("value", 10.0), 0.0) << "one hit breaks it";
}

// "Next" opens the gun selection; Back from it turns that way off, so the next return to
// the menu is an ordinary one.
TEST_F(MissionFlowTest, BackFromTheGunSelectionAfterNextLeavesTheNextLevelsWay) {
    // Winning level 1 opens level 2, which is then played and left through the pause dialog. That
    // makes a second return to the menu, this time without "Next".
    const ScriptTranscript run = RunScript(
        FlowScripts::Launch() + FlowScripts::PlayFromMap("Map1_Level1", "DustEnvironment") +
            FlowScripts::WinAndCollect() +
            "tap Next\n"
            "until-scene MainMenu 10\n"
            "until-active GunSelectionBG 2\n"
            "tap GunBackButton\n"
            "print constants\n" +
            FlowScripts::PlayFromMap("Map1_Level2", "DustEnvironment") +
            "wait 2\n"
            "tap Pause\n"
            "wait 1\n"
            "tap PauseHome\n"
            "until-scene MainMenu 10\n"
            "wait 1\n"
            "print active MainMenu\n"
            "print active GunSelectionBG\n",
        "back after next");
    ASSERT_EQ(run.exit(), 0) << ::testing::PrintToString(run.Failures());
    // The last constants print is the one right after the Back tap, so it shows the flag cleared
    // before level 2 starts.
    EXPECT_EQ(run.Constants().value("nextButtonPressed", true), false);
    EXPECT_EQ(run.Active("MainMenu"), true);
    EXPECT_EQ(run.Active("GunSelectionBG"), false);
}

// Pause and results both lead to a fresh start of the level or back to the menu.
TEST_F(MissionFlowTest, RestartAndHomeFromThePauseDialogAndFromTheResults) {
    struct Case {
        const char* name;
        bool winFirst;
        const char* taps;
        bool backHome;
        // Expected only for a restart from the results; the same restart from the pause dialog
        // reports nothing.
        bool restartReported;  // "Chapter_1_Level_1_Restart"
    };
    const Case cases[] = {
        {"pause, restart", false, "tap Pause\nwait 3\ntap PauseRestart\n", false, false},
        {"pause, home", false, "tap Pause\nwait 3\ntap PauseHome\n", true, false},
        {"results, restart", true, "tap Restart\n", false, true},
        {"results, home", true, "tap Home\n", true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::string script =
            FlowScripts::Launch() + FlowScripts::PlayFromMap("Map1_Level1", "DustEnvironment");
        // Without a win, two seconds of play go by before the pause, and no coins are earned.
        script += c.winFirst ? FlowScripts::WinAndCollect() : "wait 2\n";
        script += "# what the buttons do\n";
        script += c.taps;
        // Going home is awaited by scene name. A restart leads into gameplay again, so the script
        // waits for the level's log line instead.
        script += c.backHome ? "until-scene MainMenu 10\nwait 1\nprint active MainMenu\n"
                               "print active GunSelectionBG\n"
                             : "until-log \"SelectedMap: 0\" 10\nwait 1\n"
                               "print field SceneUIManager.showGameOverDialogues\n";
        script += "print constants\nprint prefs\nprint time\n";
        const ScriptTranscript run = RunScript(script, c.name);
        ASSERT_EQ(run.exit(), 0) << ::testing::PrintToString(run.Failures());

        // The results hold time at 0, so it must run again wherever the button leads.
        EXPECT_EQ(run.Of("time").back().value("timeScale", -1.0), 1.0);
        const auto analytics = run.Analytics();
        EXPECT_EQ(std::count(analytics.begin(), analytics.end(), "Chapter_1_Level_1_Restart"),
                  c.restartReported ? 1 : 0);
        EXPECT_EQ(std::count(analytics.begin(), analytics.end(), "Chapter_1_Level_1_Completed"),
                  c.winFirst ? 1 : 0);
        if (c.backHome) {
            EXPECT_EQ(run.Prefs().value("NextClicked", -1), 0);
            // The main screen, not the gun selection that follows "Next".
            EXPECT_EQ(run.Active("MainMenu"), true);
            EXPECT_EQ(run.Active("GunSelectionBG"), false);
        } else {
            // A new run of the same level: counters and the result flag start again.
            EXPECT_EQ(run.Field("SceneUIManager.showGameOverDialogues"), false);
            // The fallback of -1 keeps a missing counter from passing as one that was reset to 0.
            EXPECT_EQ(run.Constants().value("killCounter", -1), 0);
            EXPECT_EQ(run.Constants().value("levelSelected", -1), 0);
        }
        const int coins = run.Prefs().value("totalCoins", 0);
        if (c.winFirst)
            EXPECT_EQ(coins, 500 + MissionTally::From(run.Constants(-2)).Payout());
        else
            EXPECT_EQ(coins, 500);
    }
}

}  // namespace
