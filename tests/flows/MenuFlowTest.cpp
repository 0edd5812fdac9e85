/*
 * Drives the menu of a booted game the way a player does, by tapping named objects and stepping
 * frames, then checks what is shown, the label texts, the saved values and the analytics. Tests
 * start with OpenMenu, which saves its values before the boot; OpenMap and PlayFromMap then lead
 * from the chapter map into a gameplay scene. The helpers run in that order, as each needs the
 * screen the one before it leaves. Loops that boot once per case call NewInstall first, so that
 * nothing saved by one case reaches the next.
 */
#include <gmock/gmock.h>

#include "FlowFixture.h"
#include "platform/services/Localization.h"
#include "scenes/ui/DialogScale.h"

namespace {

using ::testing::Contains;
using ::testing::IsSupersetOf;

class MenuFlowTest : public FlowFixture {
protected:
    // A player back in the menu with these saved values.
    void OpenMenu(const std::vector<std::pair<std::string, int>>& saved = {}) {
        // Consent and the saved values are set before Boot, so that whatever reads them while
        // starting already finds them.
        ConsentGivenBefore();
        for (const auto& [key, value] : saved) Prefs::SetInt(key, value);
        Boot();
        ReachMenu();
    }
    void OpenMap() {
        Tap("ChaptersButton");
        // An ASSERT in a helper returns from the helper only; the calling test goes on with its
        // next line.
        ASSERT_TRUE(Shown("MapSelection"));
        StepFrames(1);  // the map's panels and level lists start
    }
    // Picks a level on the map and goes through the fake-loading panel to the loading one.
    void PlayFromMap(const std::string& levelButton) {
        Tap(levelButton);
        EXPECT_TRUE(Shown("FakeLoading"));
        // The panel stops game time, yet its close button still has to appear below, so that wait
        // cannot depend on scaled time.
        EXPECT_EQ(Time::timeScale(), 0);
        EXPECT_FALSE(Shown("FakeLoadingClose"));
        // This has to be an ASSERT, because the next tap needs the button to be there.
        ASSERT_TRUE(StepUntil([&] { return Shown("FakeLoadingClose"); }, 6));
        Tap("FakeLoadingClose");
        EXPECT_FALSE(Shown("FakeLoading"));
        EXPECT_EQ(Time::timeScale(), 1);
    }
};

TEST_F(MenuFlowTest, ALevelPickedOnTheMapLoadsItsChaptersGameplayScene) {
    struct Case {
        // Four levels unlocked in one chapter open the gate of the next; a value for the chapter
        // itself opens its levels. Map2_Level3 therefore needs 4 under Levels0 for the gate and 3
        // under Levels1 for the level. Chapter 5 gets its gate from "Chapter4" instead, the value
        // a watched video saves.
        std::vector<std::pair<std::string, int>> saved;
        const char* button;
        // Map and level count from 0 while button names and events count from 1: Map2_Level3 gives
        // map 1, level 2. Endless mode is map 7, not 6.
        int map;
        int level;
        const char* panel;  // the loading panel that shows
        const char* scene;
        const char* event;
    };
    const Case cases[] = {
        {{}, "Map1_Level1", 0, 0, "Loading", "DustEnvironment", "Chapter_1_Level_1_Started"},
        {{{"Unlocked_Desert_Levels0", 4}, {"Unlocked_Desert_Levels1", 3}},
         "Map2_Level3",
         1,
         2,
         "Loading",
         "DockYard",
         "Chapter_2_Level_3_Started"},
        {{{"Unlocked_Desert_Levels1", 4}},
         "Map3_Level1",
         2,
         0,
         "Loading",
         "DustEnvironment",
         "Chapter_3_Level_1_Started"},
        {{{"Unlocked_Desert_Levels2", 4}},
         "Map4_Level1",
         3,
         0,
         "Loading",
         "Dust2",
         "Chapter_4_Level_1_Started"},
        {{{"Chapter4", 1}, {"Unlocked_Desert_Levels4", 12}},
         "Map5_Level12",
         4,
         11,
         "Loading",
         "DustEnvironment",
         "Chapter_5_Level_12_Started"},
        // Level index 9 has a loading panel of its own.
        {{{"Unlocked_Desert_Levels4", 4}, {"Unlocked_Desert_Levels5", 10}},
         "Map6_Level10",
         5,
         9,
         "Loading2",
         "GamePlay",
         "Chapter_6_Level_10_Started"},
        {{{"Unlocked_Desert_Levels5", 4}},
         "MainMenu_EndlessMode_Button",
         7,
         0,
         "Loading",
         "Endless_Mode",
         "EndlessMode_Started"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.button);
        // Without this, gates opened by an earlier case's values would stay open, and a case could
        // pass without its own.
        NewInstall();
        OpenMenu(c.saved);
        OpenMap();
        PlayFromMap(c.button);
        EXPECT_TRUE(Shown(c.panel));
        EXPECT_EQ(Prefs::GetInt("Selected_Map"), c.map);
        EXPECT_EQ(Constants::levelSelected, c.level);
        EXPECT_TRUE(InScene(c.scene, 3)) << "in " << SceneManager::ActiveSceneName();
        // Other events may be logged as well, and the order is not checked.
        EXPECT_THAT(Analytics(), IsSupersetOf({c.event, "Loading_Before_GamePlay"}));
    }
}

// The tap's click, then the six chapter panels each selecting their first level in one
// frame: one more click, not six.
TEST_F(MenuFlowTest, OpeningTheChapterMapClicksOnceForTheTapAndOnceForItsPanels) {
    OpenMenu();
    const int before = Plays("button_click");
    Tap("ChaptersButton");
    // Counted before any frame is stepped, so the click of the panels cannot be in it yet.
    EXPECT_EQ(Plays("button_click"), before + 1);
    StepFrames(3);
    EXPECT_EQ(Plays("button_click"), before + 2);
}

TEST_F(MenuFlowTest, TheGunBoughtInTheShopGoesIntoTheMission) {
    // Enough for one gun: 2000 less the price of 1000 leaves the 1000 checked on the cash label.
    OpenMenu({{"totalCoins", 2000}});
    Tap("PlayButton");
    ASSERT_TRUE(Shown("GunSelectionBG"));
    ASSERT_TRUE(Shown("Gun0"));
    EXPECT_TRUE(Shown("GunPlayButton"));  // gun 0 is owned from the start
    Tap("RightArrow");
    StepFrames(1);
    EXPECT_EQ(TextOf("GunName_Text"), "Ranger");
    EXPECT_EQ(TextOf("GunPrice_Text"), "1000");
    // An unowned gun offers no way to play; the same button is tapped below once the gun is
    // bought.
    EXPECT_FALSE(Shown("GunPlayButton"));
    Tap("BuyButton");
    StepFrames(1);
    EXPECT_EQ(TextOf("GunSelection_Cash_Text"), "1000");
    EXPECT_EQ(Prefs::GetInt("gun1"), 1);

    Tap("GunPlayButton");
    EXPECT_FALSE(Shown("GunSelectionBG"));
    ASSERT_TRUE(Shown("MapSelection"));
    // The map was reached through the shop and not through OpenMap, so the frame that starts its
    // panels is stepped here.
    StepFrames(1);
    PlayFromMap("Map1_Level1");
    ASSERT_TRUE(InScene("DustEnvironment", 3));
    EXPECT_EQ(Constants::gunSelected, 1);
}

TEST_F(MenuFlowTest, TheChapterMapOpensGatesByProgressAndShowsTheCompletion) {
    OpenMenu({{"Unlocked_Desert_Levels0", 4}});
    OpenMap();
    EXPECT_TRUE(Pressable("SecondMap_Button"));
    EXPECT_FALSE(Shown("SecondMap_Lock"));
    EXPECT_FALSE(Pressable("ThirdMap_Button"));
    EXPECT_TRUE(Shown("ThirdMap_Lock"));
    // With four levels unlocked, the first and last open ones are pressable and level 5 is the
    // first closed one.
    for (const char* level : {"Map1_Level1", "Map1_Level4"}) EXPECT_TRUE(Pressable(level)) << level;
    EXPECT_FALSE(Pressable("Map1_Level5"));
    // The labels count up one percent a frame to 15 %.
    EXPECT_EQ(TextOf("Chapter1_Text"), "1%");
    // OpenMap stepped one frame, hence the 1 %. Twenty more are enough for the 14 steps left, and
    // the label must stop at 15.
    StepFrames(20);
    EXPECT_EQ(TextOf("Chapter1_Text"), "15%");
    // On the first showing the other chapters have no count yet (each takes off one level);
    // their level lists create them, so the next showing reads 3 / 120.
    EXPECT_EQ(TextOf("PlayBTN_Text"), "0%");
    Tap("MapBackButton");
    EXPECT_FALSE(Shown("MapSelection"));
    // Only one frame passes on this second showing, so a label that reads 15 % has not counted up
    // from 1 again. The overall 3 / 120 is 2.5 %, shown as 2 %.
    OpenMap();
    EXPECT_EQ(TextOf("PlayBTN_Text"), "2%");
    EXPECT_EQ(TextOf("Chapter1_Text"), "15%");
}

TEST_F(MenuFlowTest, AWatchedVideoOpensALockedChapterAndAClosedOneDoesNot) {
    for (bool watched : {true, false}) {
        SCOPED_TRACE(watched ? "watched" : "closed early");
        NewInstall();
        OpenMenu();
        // With no outcome planned, a rewarded video counts as watched, so just the other case
        // needs a plan.
        if (!watched) Ads().plan.showOutcomes[AdFormat::Rewarded] = ShowOutcome::ClosedEarly;
        OpenMap();
        ASSERT_FALSE(Pressable("SecondMap_Button"));
        Tap("WatchVideo1");
        ASSERT_TRUE(Shown("WatchVideoPopUp"));
        Tap("WatchVideoButton");
        StepSeconds(3);  // the video plays to its end, or is closed halfway
        // The saved value is what keeps the gate open; a video closed early leaves it at 0 and the
        // lock, popup and video button in place.
        EXPECT_EQ(Prefs::GetInt("Chapter1"), watched ? 1 : 0);
        EXPECT_EQ(Pressable("SecondMap_Button"), watched);
        EXPECT_EQ(Shown("SecondMap_Lock"), !watched);
        EXPECT_EQ(Shown("WatchVideoPopUp"), !watched);
        EXPECT_EQ(Shown("WatchVideo1"), !watched);
        EXPECT_TRUE(Shown("Glow1"));  // a gate opened by a video keeps its glow
    }
}

TEST_F(MenuFlowTest, TheFreeCoinsVideoPaysFiveHundredOnTheLabels) {
    OpenMenu();
    Tap("FreeCoinsButton");
    ASSERT_TRUE(Shown("FreeCoins"));
    Tap("FreeCoinsWatchButton");
    StepSeconds(3);
    // A new player starts with 500 coins, and the video adds 500.
    EXPECT_EQ(TextOf("Cash_Text"), "1000");
    EXPECT_FALSE(Shown("FreeCoins"));
}

// The shop's own offer, for a gun the player cannot afford: the video pays and closes the
// popup it was watched from, and the gun comes back on show.
TEST_F(MenuFlowTest, TheShopsCoinVideoPaysAndClosesItsOwnPopup) {
    OpenMenu();
    Tap("PlayButton");
    Tap("RightArrow");
    StepFrames(1);
    // Leaving the shop brings the offer up here: the gun on show costs 1000 and the player has
    // 500.
    Tap("GunHomeButton");
    ASSERT_TRUE(Shown("InsufficientCash"));
    // The gun models are hidden while the popup is up and must return once it closes.
    EXPECT_FALSE(Shown("GunsModel"));
    Tap("InsufficientWatchButton");
    StepSeconds(3);
    EXPECT_EQ(Prefs::GetInt("totalCoins"), 1000);
    EXPECT_FALSE(Shown("InsufficientCash"));
    EXPECT_TRUE(Shown("GunSelectionBG"));
    EXPECT_TRUE(Shown("GunsModel"));
}

TEST_F(MenuFlowTest, TheDialogsOpenAndCloseWithTheirClip) {
    OpenMenu();
    // Openness runs from 0, closed, to 1, fully open; the half second stepped after each tap lets
    // the clip finish.
    auto openness = [&](const char* name) {
        return Find(name)->GetComponent<DialogScale>()->Openness();
    };
    EXPECT_EQ(openness("ExitPanel"), 0);
    Tap("ExitButton");
    StepSeconds(0.5f);
    EXPECT_EQ(openness("ExitPanel"), 1);
    EXPECT_EQ(Find("ExitPanel")->transform().localScale().x, 1);
    Tap("NoButton");
    StepSeconds(0.5f);
    EXPECT_EQ(openness("ExitPanel"), 0);

    Tap("OptionsButton");
    StepSeconds(0.5f);
    EXPECT_EQ(openness("Options"), 1);
    // From the options straight to the exit question.
    Tap("OptionsQuitButton");
    StepSeconds(0.5f);
    // Both clips run in the same half second: one dialog closes while the other opens.
    EXPECT_EQ(openness("Options"), 0);
    EXPECT_EQ(openness("ExitPanel"), 1);
    Tap("YesButton");
    EXPECT_TRUE(engine().QuitRequested());
}

TEST_F(MenuFlowTest, TheOptionsSwitchSoundMusicAndLanguage) {
    OpenMenu();
    Tap("OptionsButton");
    StepSeconds(0.5f);
    // The button on show names the current state, so tapping SoundOn switches the sound off and
    // puts SoundOff in its place.
    ASSERT_TRUE(Shown("SoundOn"));
    ASSERT_FALSE(Shown("SoundOff"));
    Tap("SoundOn");
    EXPECT_EQ(Prefs::GetInt("soundPref"), 0);
    EXPECT_TRUE(Shown("SoundOff"));
    Tap("MusicOn");
    EXPECT_EQ(Prefs::GetInt("musicPref"), 0);
    EXPECT_TRUE(Shown("MusicOff"));

    Tap("Language_German");
    EXPECT_EQ(Prefs::GetString("Language"), "German");
    EXPECT_TRUE(Shown("Tick_German"));
    EXPECT_FALSE(Shown("Tick_English"));
    EXPECT_EQ(TextOf("YesButtonLabel"), Localization::Translate("Yes"));
    EXPECT_EQ(TextOf("PlayButtonLabel"), Localization::Translate("Play"));
    // Translate follows the chosen language, so the two checks above would also hold if nothing
    // were translated. This one proves that the text changed.
    EXPECT_NE(TextOf("YesButtonLabel"), "Yes");
}

TEST_F(MenuFlowTest, TheConsentPopupComesBackFromTheOptionsAndConfirmsAgain) {
    OpenMenu();
    // Both entries run in one session, so the second finds a popup that was already used and must
    // start again at its first step.
    for (const char* entry : {"WithdrawConsentButton", "GDPRSettingsButton"}) {
        SCOPED_TRACE(entry);
        Tap(entry);
        const std::string question =
            std::string(entry) == "WithdrawConsentButton" ? "SettingsPopup" : "GDRPSettingPopup";
        ASSERT_TRUE(Shown(question));
        // Each question's confirming button is named after its popup, with "Yes" added.
        Tap(question + "Yes");
        EXPECT_FALSE(Shown(question));
        ASSERT_TRUE(Shown("GDPRPopup"));
        EXPECT_TRUE(Shown("AcceptStep"));
        EXPECT_FALSE(Shown("AfterOk"));
        StepFrames(1);  // its consent panel starts
        Tap("AcceptStep");
        EXPECT_TRUE(Shown("AfterAccept"));
        Tap("AfterOk");
        EXPECT_FALSE(Shown("GDPRPopup"));
        EXPECT_EQ(Prefs::GetInt("GDRPEnable"), 1);
    }
}

TEST_F(MenuFlowTest, TheModeScreensPlayButtonFollowsTheChosenMode) {
    OpenMenu();
    Tap("ModesButton");
    ASSERT_TRUE(Shown("ModeSelection"));
    EXPECT_TRUE(Shown("Mode0Selected"));
    Tap("Mode1");
    // Choosing one mode must clear the mark of the other; mode 0 is marked when the screen opens.
    EXPECT_TRUE(Shown("Mode1Selected"));
    EXPECT_FALSE(Shown("Mode0Selected"));
    Tap("ModePlayButton");
    EXPECT_FALSE(Shown("ModeSelection"));
    EXPECT_TRUE(Shown("MapSelection"));
    EXPECT_THAT(Analytics(), Contains("MainMenu"));
}

}  // namespace
