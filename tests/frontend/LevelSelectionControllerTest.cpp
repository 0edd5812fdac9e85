/*
 * Shows a chapter's level screen and checks which buttons open and what choosing a level writes
 * into the shared constants. Each screen is built hidden with unpressable buttons, so a test can
 * store its unlock count first and then activate the object. Showing the screen reads or creates
 * that count and selects level 0; SelectLevel then changes the level and its kill target in
 * Constants, which the tests read back.
 */
#include <gtest/gtest.h>

#include "MenuSceneFixture.h"
#include "frontend/LevelSelectionController.h"
#include "platform/prefs/Prefs.h"

class LevelSelectionControllerTest : public MenuSceneFixture {
protected:
    // A hidden level screen of chapter `chapter` with `buttons` unpressable level buttons.
    LevelSelectionController* MakeScreen(int chapter, int buttons = 20) {
        GameObject* screen = Screen("LevelSelection");
        auto* levels = screen->AddComponent<LevelSelectionController>();
        // The chapter index ends the preference key, so it has to be set before the screen is
        // shown: chapter 2 uses Unlocked_Desert_Levels2.
        levels->chapterIndex = chapter;
        for (int i = 0; i < buttons; ++i) {
            Button* button =
                Make("Level" + std::to_string(i + 1), &screen->transform())->AddComponent<Button>();
            button->interactable = false;
            levels->allLevels.push_back(button);
        }
        return levels;
    }
    static int Pressable(const LevelSelectionController& levels) {
        int count = 0;
        for (const Ref<Button>& button : levels.allLevels) count += button->interactable ? 1 : 0;
        return count;
    }
};

TEST_F(LevelSelectionControllerTest, FirstOpeningCreatesTheCountAndSelectsLevelZero) {
    MakeAudio();
    LevelSelectionController* levels = MakeScreen(2);
    // A leftover level from elsewhere; showing the screen must replace it with 0.
    Constants::levelSelected = 7;
    StepFrames(1);
    EXPECT_FALSE(Prefs::HasKey("Unlocked_Desert_Levels2")) << "nothing until it is shown";

    levels->gameObject().SetActive(true);
    StepFrames(1);
    EXPECT_EQ(Prefs::GetInt("Unlocked_Desert_Levels2"), 1);
    EXPECT_FALSE(Prefs::HasKey("Unlocked_Desert_Levels0"));
    EXPECT_EQ(Pressable(*levels), 1);
    EXPECT_TRUE(levels->allLevels[0]->interactable);
    EXPECT_EQ(Constants::levelSelected, 0);
    // Level 0 is selected as if it had been chosen, so its kill target of 14 is in place even if
    // the player presses no level button.
    EXPECT_EQ(Constants::totalEnemies, 14);
    EXPECT_EQ(Clicks(), 1);
}

TEST_F(LevelSelectionControllerTest, TheStoredCountDecidesThePressableButtons) {
    struct Case {
        int stored, buttons, pressable;
    };
    // Counts beyond the buttons open what exists (21 of 20, 10 of 3), while 0 and -3 open nothing.
    // The stored number is neither clamped nor rewritten.
    const Case cases[] = {
        {21, 20, 20}, {20, 20, 20}, {4, 20, 4}, {0, 20, 0}, {-3, 20, 0}, {10, 3, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.stored << " with " << c.buttons << " buttons");
        NewRun();
        Prefs::SetInt("Unlocked_Desert_Levels0", c.stored);
        LevelSelectionController* levels = MakeScreen(0, c.buttons);
        levels->gameObject().SetActive(true);
        StepFrames(1);
        EXPECT_EQ(levels->lastlevelUnlock, c.stored);
        EXPECT_EQ(Pressable(*levels), c.pressable);
        for (int i = 0; i < c.pressable; ++i) EXPECT_TRUE(levels->allLevels[i]->interactable) << i;
        EXPECT_EQ(Prefs::GetInt("Unlocked_Desert_Levels0"), c.stored) << "an existing count stays";
    }
}

TEST_F(LevelSelectionControllerTest, ChoosingALevelPresetsItsKillTargetUpToLevelFifteen) {
    const int presets[15] = {14, 20, 25, 30, 35, 11, 5, 10, 12, 15, 7, 12, 14, 15, 20};
    LevelSelectionController* levels = MakeScreen(0);
    levels->gameObject().SetActive(true);
    StepFrames(1);
    for (int level = 0; level < 20; ++level) {
        SCOPED_TRACE(level);
        // No preset equals 99, so finding it afterwards proves the call left the target alone.
        // That is the rule for indexes 15 to 19, which are valid levels without a preset.
        Constants::totalEnemies = 99;
        ASSERT_TRUE(CallOp(*levels, "SelectLevel", {level}));
        EXPECT_EQ(Constants::levelSelected, level);
        EXPECT_EQ(Constants::totalEnemies, level < 15 ? presets[level] : 99);
    }
}

TEST_F(LevelSelectionControllerTest, ALevelOutsideTheChapterKeepsTheLastChoice) {
    LevelSelectionController* levels = MakeScreen(0);
    levels->gameObject().SetActive(true);
    StepFrames(1);
    ASSERT_TRUE(CallOp(*levels, "SelectLevel", {9}));
    // One step outside each end of the range 0 to 19. Level 9 and its preset of 15 must survive
    // both calls.
    for (int level : {-1, 20}) {
        ASSERT_TRUE(CallOp(*levels, "SelectLevel", {level}));
        EXPECT_EQ(Constants::levelSelected, 9);
        EXPECT_EQ(Constants::totalEnemies, 15);
        EXPECT_TRUE(LogContains("level " + std::to_string(level) + " is not a level"));
    }
}
