/*
 * Checks the chapter map: progress bars and labels, the six gates, the rewarded video that opens a
 * gate early, and the choice of a map. Stored unlock counts are the input, so they are written
 * before the map is shown; showing it fills the bars and sets the gates. The panel controller sits
 * on the same object and reacts to the same activation, which is why its keys Once and
 * Selected_Map turn up here too. Bars need frames to climb, so tests step time before reading
 * final values.
 */
#include <gtest/gtest.h>

#include <array>

#include "MenuSceneFixture.h"
#include "platform/prefs/Prefs.h"
#include "state/SavedKeys.h"

namespace {
// Kept apart from a stored 0, because a chapter with no count at all is a case of its own.
constexpr int kMissing = -1;
}

class MapSelection_ScriptTest : public MenuSceneFixture {
protected:
    // Stores the six chapter counts; kMissing leaves a count out.
    static void StoreCounts(const std::array<int, 6>& counts) {
        for (int i = 0; i < 6; ++i)
            if (counts[i] != kMissing) Prefs::SetInt(SavedKeys::UnlockedLevels(i), counts[i]);
    }
    // Entries 0 to 5 are the chapters and entry 6 is the overall progress on the play button.
    // Fills uses the same order, so one index reads both halves of a bar.
    static std::array<std::string, 7> Labels(const MapSelection_Script& m) {
        return {m.chapter_1_Text->text, m.chapter_2_Text->text, m.chapter_3_Text->text,
                m.chapter_4_Text->text, m.chapter_5_Text->text, m.chapter_6_Text->text,
                m.playBTN_Text->text};
    }
    static std::array<float, 7> Fills(const MapSelection_Script& m) {
        return {m.chapter_1_FillImage->fillAmount, m.chapter_2_FillImage->fillAmount,
                m.chapter_3_FillImage->fillAmount, m.chapter_4_FillImage->fillAmount,
                m.chapter_5_FillImage->fillAmount, m.chapter_6_FillImage->fillAmount,
                m.playBTN_FillImage->fillAmount};
    }
    // The values stand for locked, pressable, offered and glowing, in that order. A closed gate
    // still offers its video and glows.
    static constexpr GateView kClosed{true, false, true, true};
    static constexpr GateView kOpenedByProgress{false, true, false, false};
    // Differs from a gate opened by progress in the glow alone, which stays on after a reward.
    static constexpr GateView kOpenedByReward{false, true, false, true};
};

TEST_F(MapSelection_ScriptTest, AFreshInstallShowsNothingWonAndOnlyChapterOneOpen) {
    ChapterMap map = MakeMap();
    map.root->SetActive(true);
    StepSeconds(1);
    for (const std::string& label : Labels(*map.map)) EXPECT_EQ(label, "0%");
    for (float fill : Fills(*map.map)) EXPECT_EQ(fill, 0);
    for (int g = 1; g <= 6; ++g) EXPECT_EQ(Gate(*map.map, g), kClosed) << "gate " << g;
    EXPECT_TRUE(map.panels->Map1_Opened);
    EXPECT_EQ(map.panels->Map_1->GetComponent<Animator>()->currentStateName(), "Map1_Animation");
    // Written by the panel controller on its first visit, which also sets the selected map to 0.
    EXPECT_EQ(Prefs::GetInt("Once"), 1);
    EXPECT_EQ(Prefs::GetInt("Selected_Map"), 0);
}

TEST_F(MapSelection_ScriptTest, ProgressAndGatesFollowTheChapterCounts) {
    struct Case {
        const char* name;
        std::array<int, 6> counts;
        std::array<const char*, 7> labels;
        std::array<float, 7> fills;
        std::array<bool, 6> gatesOpen;
    };
    // A chapter's bar is (count - 1) / 20, so 4 gives 3/20 or 15%; 20 and 21 both show full. The
    // overall bar adds up count - 1 over 120: the third row gives 19 + 20 + 9 + 2 - 1 + 0 = 49,
    // where the missing count adds -1. Labels drop the fraction, so 49/120 reads 40%. Chapter g's
    // own count opens gate g: 4 opens it and 3 does not.
    const Case cases[] = {
        {"three levels of chapter 1 won",
         {4, 1, 1, 1, 1, 1},
         {"15%", "0%", "0%", "0%", "0%", "0%", "2%"},
         {0.15f, 0, 0, 0, 0, 0, 0.025f},
         {true, false, false, false, false, false}},
        {"a missing count is -1 in the overall sum",
         {kMissing, 4, 1, 1, 1, 1},
         {"0%", "15%", "0%", "0%", "0%", "0%", "1%"},
         {0, 0.15f, 0, 0, 0, 0, 2.0f / 120},
         {false, true, false, false, false, false}},
        {"last level open and all won both show complete",
         {20, 21, 10, 3, kMissing, 1},
         {"100%", "100%", "45%", "10%", "0%", "0%", "40%"},
         {1, 1, 0.45f, 0.1f, 0, 0, 49.0f / 120},
         {true, true, true, false, false, false}},
        {"everything won",
         {21, 21, 21, 21, 21, 21},
         {"100%", "100%", "100%", "100%", "100%", "100%", "100%"},
         {1, 1, 1, 1, 1, 1, 1},
         {true, true, true, true, true, true}},
        {"nothing won",
         {1, 1, 1, 1, 1, 1},
         {"0%", "0%", "0%", "0%", "0%", "0%", "0%"},
         {0, 0, 0, 0, 0, 0, 0},
         {false, false, false, false, false, false}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Empties the store, without which a row with a missing count would see the number left by
        // the row before.
        NewRun();
        StoreCounts(c.counts);
        ChapterMap map = MakeMap();
        map.root->SetActive(true);
        StepSeconds(2.5f);  // past every count-up
        std::array<std::string, 7> labels = Labels(*map.map);
        std::array<float, 7> fills = Fills(*map.map);
        for (int i = 0; i < 7; ++i) {
            EXPECT_EQ(labels[i], c.labels[i]) << "bar " << i + 1;
            EXPECT_NEAR(fills[i], c.fills[i], 1e-6) << "bar " << i + 1;
        }
        for (int g = 1; g <= 6; ++g)
            EXPECT_EQ(Gate(*map.map, g), c.gatesOpen[g - 1] ? kOpenedByProgress : kClosed)
                << "gate " << g;
    }
}

TEST_F(MapSelection_ScriptTest, ChapterLabelsCountUpOneAFrameOnTheFirstShowingOnly) {
    Prefs::SetInt(SavedKeys::UnlockedLevels(0), 10);  // 45 %
    ChapterMap map = MakeMap();
    map.root->SetActive(true);
    for (int frame = 1; frame <= 45; ++frame) {
        StepFrames(1);
        ASSERT_EQ(map.map->chapter_1_Text->text, std::to_string(frame) + "%") << frame;
        // The label moves by one each frame while the bar moves with elapsed time and stops at
        // 0.45, so the two need not agree during the climb.
        EXPECT_NEAR(map.map->chapter_1_FillImage->fillAmount, std::min(0.45f, frame * kFrame),
                    1e-5);
    }
    StepFrames(5);
    EXPECT_EQ(map.map->chapter_1_Text->text, "45%");
    EXPECT_EQ(map.map->chapter_1_FillImage->fillAmount, 0.45f);

    map.root->SetActive(false);
    map.root->SetActive(true);
    // Read before any frame has passed: a second showing must not drop the label back to 0% even
    // for a moment.
    EXPECT_EQ(map.map->chapter_1_Text->text, "45%");
    StepFrames(1);
    EXPECT_EQ(map.map->chapter_1_Text->text, "45%") << "no second count-up";
    EXPECT_EQ(map.map->chapter_1_FillImage->fillAmount, 0.45f);
}

TEST_F(MapSelection_ScriptTest, WatchingTheVideoForGateSixOpensTheEndlessModeAndKeepsItsGlow) {
    ExpectError("Rewarded_Called");
    StartAds();
    ChapterMap map = MakeMap();
    map.root->SetActive(true);
    StepFrames(1);
    ASSERT_TRUE(CallOp(*map.map, "OpenWatchVideoDialogue", {6}));
    EXPECT_TRUE(map.map->watchVideo_PopUp->activeSelf());
    ASSERT_TRUE(CallOp(*map.map, "UnlockLevel_By_WatchVideo"));
    // The call only starts the video. The gate may change once the reward arrives, which takes
    // simulated time.
    EXPECT_EQ(Gate(*map.map, 6), kClosed) << "nothing before the reward";
    StepSeconds(2.5f);
    EXPECT_EQ(Prefs::GetInt("Chapter6"), 1);
    EXPECT_FALSE(map.map->watchVideo_PopUp->activeSelf());
    EXPECT_EQ(Gate(*map.map, 6), kOpenedByReward);
    for (int g = 1; g <= 5; ++g) EXPECT_EQ(Gate(*map.map, g), kClosed);

    // Restarts the engine but keeps the preferences, unlike NewRun, so the stored Chapter6 flag
    // has to open the gate by itself.
    RestartEngine();
    ChapterMap later = MakeMap();
    later.root->SetActive(true);
    // No frame is stepped after activation, so the gate must already be right when the map
    // appears.
    EXPECT_EQ(Gate(*later.map, 6), kOpenedByReward) << "kept across restarts";
}

TEST_F(MapSelection_ScriptTest, AVideoClosedEarlyOpensNothing) {
    ExpectError("Rewarded_Called");
    StartAds();
    // Queued ahead of the call that shows the video, so that this showing ends without a reward.
    sim().QueueShowOutcome(AdFormat::Rewarded, ShowOutcome::ClosedEarly);
    ChapterMap map = MakeMap();
    map.root->SetActive(true);
    ASSERT_TRUE(CallOp(*map.map, "OpenWatchVideoDialogue", {3}));
    ASSERT_TRUE(CallOp(*map.map, "UnlockLevel_By_WatchVideo"));
    StepSeconds(2.5f);
    EXPECT_FALSE(Prefs::HasKey("Chapter3"));
    // The popup stays up after an aborted video; a granted reward is what closes it.
    EXPECT_TRUE(map.map->watchVideo_PopUp->activeSelf());
    EXPECT_EQ(Gate(*map.map, 3), kClosed);
}

TEST_F(MapSelection_ScriptTest, ARewardForAGateTheMapDoesNotHaveWritesNothing) {
    ChapterMap map = MakeMap();
    map.root->SetActive(true);
    // The gates run from 1 to 6, so these are the nearest indexes on either side. UnlockChapters
    // is called directly in place of a finished video, which spares this test the ad set-up.
    for (int index : {0, 7}) {
        ASSERT_TRUE(CallOp(*map.map, "OpenWatchVideoDialogue", {index}));
        ASSERT_TRUE(CallOp(*map.map, "UnlockChapters"));
        EXPECT_FALSE(map.map->watchVideo_PopUp->activeSelf());
        EXPECT_FALSE(Prefs::HasKey("Chapter" + std::to_string(index)));
        EXPECT_TRUE(LogContains("no gate " + std::to_string(index)));
    }
    for (int g = 1; g <= 6; ++g) EXPECT_EQ(Gate(*map.map, g), kClosed);
}

TEST_F(MapSelection_ScriptTest, ChoosingAMapStoresItWhenValidAndAlwaysShowsTheFakeLoading) {
    ChapterMap map = MakeMap();
    map.root->SetActive(true);
    for (int m : {-1, 0, 5, 6, 7, 8}) {
        SCOPED_TRACE(m);
        Prefs::SetInt("Selected_Map", 3);
        // Hidden again on each pass, or the first call would leave it visible and the later checks
        // would prove nothing.
        map.map->fakeLoading->SetActive(false);
        ASSERT_TRUE(CallOp(*map.map, "Select_Map", {m}));
        // Maps 0 to 7 are accepted; -1 and 8 leave the 3 written just above.
        EXPECT_EQ(Prefs::GetInt("Selected_Map"), m >= 0 && m <= 7 ? m : 3);
        EXPECT_TRUE(map.map->fakeLoading->activeSelf());
    }
}

TEST_F(MapSelection_ScriptTest, TheEndlessShortcutLoadsItsSceneOnce) {
    // Marks the first visit as done. Otherwise the panel controller would reset Selected_Map to 0
    // and the final check for 2 would fail.
    Prefs::SetInt("Once", 1);
    Prefs::SetInt("Selected_Map", 2);
    ChapterMap map = MakeMap();
    map.root->SetActive(true);
    ASSERT_TRUE(CallOp(*map.map, "Open_Endless_Mode"));
    // A second press while the scene is still loading. The log line counted below must appear
    // once, not twice.
    ASSERT_TRUE(CallOp(*map.map, "Open_Endless_Mode"));
    EXPECT_TRUE(map.map->isSceneLoading);
    ASSERT_TRUE(StepUntil([] { return SceneManager::ActiveSceneName() == "Endless_Mode"; }, 2));
    EXPECT_EQ(CountLog("Pro :0"), 1);
    EXPECT_EQ(Prefs::GetInt("Selected_Map"), 2) << "the shortcut stores no map";
}
