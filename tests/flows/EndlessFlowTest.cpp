/*
 * Plays the endless mode with scenario scripts and checks what the run leaves behind: coins,
 * results texts, saved values, analytics events and the time scale. ToEndlessMode supplies the
 * opening commands, RunScript plays the complete script, and the checks then read the transcript
 * it returns. MissionTally derives the expected payout from the constants the script printed, so a
 * script has to print them after the fight for the sums to hold.
 */
#include <gmock/gmock.h>

#include "FlowFixture.h"
#include "FlowScripts.h"
#include "MissionTally.h"

namespace {

using ::testing::Contains;
using ::testing::Not;

class EndlessFlowTest : public FlowFixture {
protected:
    // The endless card opens once chapter 6 has four levels open.
    static std::string ToEndlessMode() {
        // The constants printed on arrival are the first set in the transcript, read as
        // Constants(0); WinAndCollect prints another set once the mission is over.
        return FlowScripts::Launch({{"Unlocked_Desert_Levels5", 4}}) +
               FlowScripts::PlayFromMap("MainMenu_EndlessMode_Button", "Endless_Mode") +
               "print constants\n";
    }
    static void ExpectNoChapterProgress(const ScriptTranscript& run) {
        // 7 is the Selected_Map value of the endless mode, so no count of unlocked levels may be
        // saved under that number.
        EXPECT_FALSE(run.Prefs().contains("Unlocked_Desert_Levels7"));
        for (const std::string& event : run.Analytics()) {
            // Searching for the suffix catches the event whatever chapter and level numbers stand
            // before it.
            EXPECT_EQ(event.find("_Completed"), std::string::npos) << event;
            EXPECT_EQ(event.find("_Fail"), std::string::npos) << event;
        }
    }
};

// Walkers are what counts in the endless mode; its first wave has four.
TEST_F(EndlessFlowTest, TheBotClearsTheWaveFromTheMenuAndTheVictoryPaysForIt) {
    const ScriptTranscript run =
        RunScript(ToEndlessMode() + FlowScripts::WinAndCollect(), "endless");
    ASSERT_EQ(run.exit(), 0) << ::testing::PrintToString(run.Failures());
    EXPECT_THAT(run.Analytics(), Contains("EndlessMode_Started"));
    EXPECT_EQ(run.Prefs().value("Selected_Map", -1), 7);
    EXPECT_EQ(run.Constants(0).value("totalEnemies", 0), 4);

    const MissionTally tally = MissionTally::From(run.Constants());
    EXPECT_EQ(tally.kills, 4);
    // 500 is the balance without a payout, as the lost chapter in the next test shows with 500 +
    // 0.
    EXPECT_EQ(run.Prefs().value("totalCoins", 0), 500 + tally.Payout());
    EXPECT_EQ(run.Text("SceneUIManager.totalKillCollonText"), MissionTally::Count(tally.kills));
    EXPECT_EQ(run.Text("SceneUIManager.totalHeadShotsCollonText"),
              MissionTally::Count(tally.heads));
    EXPECT_EQ(run.Text("SceneUIManager.totalScoreText"), MissionTally::Coins(tally.Payout()));
    // The fallback of -1 makes a missing field fail instead of passing for a stopped clock.
    EXPECT_EQ(run.Of("time").back().value("timeScale", -1.0), 0.0);
    EXPECT_GE(run.IndexOfLog("Game Complete called"), 0);
    ExpectNoChapterProgress(run);
}

// The game-over zone is the way out of the endless mode: it cashes the fight in with the
// victory sequence, where in a chapter it is a defeat.
TEST_F(EndlessFlowTest, TheGameOverZoneEndsTheEndlessModeWithAVictoryAndAChapterWithADefeat) {
    struct Case {
        const char* name;
        std::string start;
        const char* outcome;
        bool pays;
    };
    const Case cases[] = {
        {"endless", ToEndlessMode(), "until-active SceneUIManager.YouWonDialogue 5\n", true},
        {"chapter 1",
         FlowScripts::Launch() + FlowScripts::PlayFromMap("Map1_Level1", "DustEnvironment"),
         "until-active SceneUIManager.YouLose_Dialogue 5\n", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The case's name is also its data directory, so each case has a save of its own and the
        // coins won in the endless mode can't reach the chapter's balance.
        const ScriptTranscript run = RunScript(
            c.start +
                "wait 2\naim nearest head\nfire 40\n"
                "# what the zone's trigger calls when the player walks in\n"
                "call SceneUIManager.GameOver\n" +
                c.outcome +
                "until-active FakeLoadingAdHandler.cross_Btn_GB 10\n"
                "tap FakeLoadingAdHandler.cross_Btn_GB\n"
                "wait 8\n" +
                FlowScripts::PrintResults() + "print constants\nprint prefs\nprint time\n",
            c.name);
        ASSERT_EQ(run.exit(), 0) << ::testing::PrintToString(run.Failures());
        const MissionTally tally = MissionTally::From(run.Constants());
        EXPECT_EQ(run.Prefs().value("totalCoins", 0), 500 + (c.pays ? tally.Payout() : 0));
        EXPECT_EQ(run.Text("SceneUIManager.totalScoreText"),
                  MissionTally::Coins(c.pays ? tally.Payout() : 0));
        EXPECT_EQ(run.Of("time").back().value("timeScale", -1.0), 0.0);
        if (c.pays) {
            // The shots fired before the game-over call must have scored, or the payout check
            // above would say little about cashing in a fight.
            EXPECT_GT(tally.heads + tally.kills, 0);
            ExpectNoChapterProgress(run);
        } else {
            EXPECT_THAT(run.Analytics(), Contains("Chapter_1_Level_1_Fail"));
            EXPECT_THAT(run.Analytics(), Not(Contains("Chapter_1_Level_1_Completed")));
        }
    }
}

}  // namespace
