/*
 * Presses buttons by handing ButtonPressed a fresh object that carries just a name, since the name
 * selects the action. The checks then read the dialogs, time scale, prefs, ads, sounds and active
 * scene. A scene load finishes some frames after the press, so those tests wait with StepUntil,
 * and whatever they want to know about the old controller has to be read before it goes.
 */
#include <gtest/gtest.h>

#include "SceneUIManagerFixture.h"

class SceneUIManagerButtonsTest : public SceneUIManagerFixture {
protected:
    void SetUp() override {
        SceneUIManagerFixture::SetUp();
        withAudio = true;
    }
    void Press(const std::string& name) { ui->ButtonPressed(Make(name)); }
    bool MenuLoaded() {
        return StepUntil([] { return SceneManager::ActiveSceneName() == "MainMenu"; }, 1);
    }
};

TEST_F(SceneUIManagerButtonsTest, PauseFreezesAndResumeThaws) {
    StartAds();
    withPlayer = true;
    withLauncher = true;
    StartMission();
    player->hitPoints = 60;
    AudioSource& gasping = *audio->PlayerGasping_AudioSource;
    // The clip lasts 0.2 s; looping keeps it from ending by itself, so a silent source means the
    // pause stopped it.
    gasping.loop = true;
    gasping.Play();
    // The mission may already have shown some, so the pause is measured as a difference.
    const int interstitials = Interstitials();

    Press("Pause");
    EXPECT_TRUE(ui->pauseDialogue->activeSelf());
    EXPECT_EQ(Time::timeScale(), 0);
    EXPECT_FALSE(launcher->crosshairOn);
    EXPECT_FALSE(gasping.isPlaying());
    EXPECT_EQ(Stops("Audio"), 1) << "background music stopped";
    // The interstitial and banner appear some frames after the press, and here they must do so
    // while the time scale is 0.
    StepFrames(12);
    EXPECT_EQ(Interstitials(), interstitials + 1);
    ASSERT_TRUE(Banner());
    EXPECT_EQ(Banner()->size, AdSize::MediumRectangle);
    EXPECT_EQ(Banner()->position, AdPosition::BottomLeft);

    Press("Resume");
    EXPECT_FALSE(ui->pauseDialogue->activeSelf());
    EXPECT_EQ(Time::timeScale(), 1);
    EXPECT_TRUE(launcher->crosshairOn);
    EXPECT_TRUE(gasping.isPlaying()) << "hit points below 100";
    StepFrames(12);
    EXPECT_EQ(Banner()->size, AdSize::Banner);
    EXPECT_EQ(Banner()->position, AdPosition::Top);
    EXPECT_EQ(Plays("click"), 2);
}

TEST_F(SceneUIManagerButtonsTest, RestartButtonsReloadTheSceneAndOnlyRestartReportsAChapter) {
    struct Case {
        const char* button;
        int map;
        const char* event;  // null: no event
    };
    // The event counts from 1 while the stored values count from 0: map 2 and level 4 give
    // Chapter_3_Level_5. The other rows show that both the button and the map decide whether an
    // event is sent.
    const Case cases[] = {
        {"Restart", 2, "Chapter_3_Level_5_Restart"},
        {"Restart", 7, nullptr},
        {"PauseRestart", 2, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.button) + " on map " + std::to_string(c.map));
        NewRun();
        if (std::string(c.button) == "Restart") ExpectError("i am in gameplay");
        Prefs::SetInt("Selected_Map", c.map);
        Constants::levelSelected = 4;
        StartMission();
        // The reload makes BuildMission overwrite ui, so the old controller is held here; the Ref
        // turns false when it is destroyed.
        Ref<SceneUIManager> first = ui;
        Time::SetTimeScale(0);
        Press(c.button);
        EXPECT_EQ(Time::timeScale(), 1);
        EXPECT_EQ(CountLog("i am in gameplay"), std::string(c.button) == "Restart" ? 1 : 0);
        ASSERT_TRUE(StepUntil([&] { return builds == 2; }, 1)) << "a background reload";
        EXPECT_FALSE(first) << "the old controller went with its scene";
        EXPECT_EQ(SceneManager::ActiveSceneName(), kGameplayScene);
        if (c.event) {
            EXPECT_TRUE(Logged(c.event));
        } else {
            EXPECT_FALSE(LogContains("_Restart"));
        }
    }
}

TEST_F(SceneUIManagerButtonsTest, NextAdvancesTheLevelWrappingAndLeavesForTheMenu) {
    struct Case {
        int from, to;
    };
    // Levels run from 0 to 19: 4 moves on to 5, and 19 goes back to 0 instead of reaching 20.
    for (const Case& c : {Case{4, 5}, Case{19, 0}}) {
        SCOPED_TRACE(c.from);
        NewRun();
        Constants::nextButtonPressed = false;
        Constants::levelSelected = c.from;
        StartMission();
        Time::SetTimeScale(0);  // the results screen is frozen
        Press("Next");
        EXPECT_EQ(Constants::levelSelected, c.to);
        EXPECT_EQ(Prefs::GetInt("NextClicked"), 1);
        EXPECT_TRUE(Constants::nextButtonPressed);
        EXPECT_EQ(Time::timeScale(), 1);
        EXPECT_FALSE(ui->minimapCanvas->activeSelf());
        EXPECT_TRUE(ui->loading->activeSelf());
        // Stops just short of the 3 s wait; MenuLoaded then allows up to 1 s more for the change.
        StepSeconds(2.9f);
        EXPECT_EQ(SceneManager::ActiveSceneName(), kGameplayScene) << "3 s of real time first";
        EXPECT_TRUE(MenuLoaded());
    }
}

TEST_F(SceneUIManagerButtonsTest, HomeButtonsClearNextClickedAndLoadTheMenu) {
    for (const char* button : {"Home", "PauseHome"}) {
        SCOPED_TRACE(button);
        NewRun();
        // Starts at 1 so that the 0 read after the press must come from the button.
        Prefs::SetInt("NextClicked", 1);
        StartMission();
        Press(button);
        EXPECT_EQ(Prefs::GetInt("NextClicked"), 0);
        // Read before MenuLoaded steps on, because the controller goes away with its scene.
        EXPECT_TRUE(ui->loading->activeSelf());
        EXPECT_TRUE(MenuLoaded());
    }
}

TEST_F(SceneUIManagerButtonsTest, OkClosesTheObjectiveAndUnknownNamesOnlyClick) {
    StartMission();
    Time::SetTimeScale(0);
    Press("Settings");
    EXPECT_EQ(Plays("click"), 1);
    EXPECT_EQ(Time::timeScale(), 0);
    EXPECT_TRUE(ui->objectiveDialogue->activeSelf());
    EXPECT_FALSE(ui->pauseDialogue->activeSelf());
    // HasKey tells a value that was never written from the 0 that the home buttons store.
    EXPECT_FALSE(Prefs::HasKey("NextClicked"));
    StepSeconds(0.5f);
    EXPECT_EQ(builds, 1) << "no scene load";

    Press("Ok");
    EXPECT_FALSE(ui->objectiveDialogue->activeSelf());
    EXPECT_EQ(Time::timeScale(), 1);
    EXPECT_EQ(Plays("click"), 2);
}
