/*
 * Plays the start-up flow from launch to menu and checks what the player sees, which analytics
 * events are sent and which preferences remain. A typical test prepares saved preferences, calls
 * Boot, sets any Constants the menu reads, and then calls ReachMenu to let the splash run out.
 * Preferences and Constants are shared state, so tests that loop over cases begin each one with
 * NewInstall. The initial-values test goes through a script instead and reads the printed
 * constants back from its transcript.
 */
#include <gmock/gmock.h>

#include "FlowFixture.h"
#include "frontend/BeforeGameUIHandler.h"
#include "monetization/AdsManagerWrapper.h"

namespace {

using ::testing::ElementsAre;
using ::testing::IsSupersetOf;

class StartUpFlowTest : public FlowFixture {};

TEST_F(StartUpFlowTest, AFreshInstallWaitsForConsentThenOpensTheMenuWith500Coins) {
    Boot();
    EXPECT_TRUE(Shown("GDPRPopup"));
    // The splash waits for the player's answer.
    StepSeconds(5);
    EXPECT_EQ(SceneManager::ActiveSceneName(), "StartUp");
    EXPECT_TRUE(Analytics().empty());
    // The default of -1 tells a stored 0 from a missing key, so this proves that the first launch
    // writes the unanswered state.
    EXPECT_EQ(Prefs::GetInt("GDRPEnable", -1), 0);

    // Consent takes two taps: accepting swaps the button for the done message, and AfterOkButton
    // then closes the popup. The saved answer is checked after the second tap.
    Tap("IAcceptButton");
    EXPECT_FALSE(Shown("IAcceptButton"));
    EXPECT_TRUE(Shown("IAcceptedDone"));
    EXPECT_FALSE(Shown("OkButton"));
    Tap("AfterOkButton");
    EXPECT_FALSE(Shown("GDPRPopup"));
    EXPECT_EQ(Prefs::GetInt("GDRPEnable"), 1);

    StepFrames(2);
    EXPECT_TRUE(Shown("KestroneSplash"));
    ReachMenu();
    for (const char* label : {"Cash_Text", "GunSelection_Cash_Text", "MapSelection_Cash_Text",
                              "LevelSelection_Cash_Text", "Desert_LevelSelection_Cash_Text"})
        EXPECT_EQ(TextOf(label), "500") << label;
    // ElementsAre demands this exact list in this order, so an extra or repeated event fails too.
    EXPECT_THAT(Analytics(), ElementsAre("GameStart", "MainMenu"));
    EXPECT_FALSE(Shown("GDPRPopup"));  // the menu's own popup stays away once confirmed
    EXPECT_TRUE(Shown("MainMenu"));
}

TEST_F(StartUpFlowTest, TheSplashPlaysItsVideoLogoTitleAndSoundsThenTheMenuTakesOver) {
    ConsentGivenBefore();
    Boot();
    ReachMenu();
    // Exactly one play per clip: a splash sequence that ran twice would be caught as well as a
    // silent one.
    for (const char* clip : {"splash_first", "splash_logo", "splash_second", "menu_music"})
        EXPECT_EQ(Plays(clip), 1) << clip;
    // Only the ad manager survived the start-up scene; it is the one the menu uses.
    ASSERT_TRUE(AdsManagerWrapper::Instance);
    // Living in the persistent scene is what lets the manager outlast the scene change, while
    // KestroneSplash goes away with its scene.
    EXPECT_EQ(AdsManagerWrapper::Instance->gameObject().scene(), &engine().PersistentScene());
    EXPECT_EQ(Find("KestroneSplash"), nullptr);
    // The menu preloads the main gameplay scene and asks for the top banner.
    ASSERT_TRUE(BeforeGameUIHandler::asyncOperation);
    // The operation exists but must not finish here, or the gameplay scene would take over from
    // the menu.
    EXPECT_FALSE(BeforeGameUIHandler::asyncOperation->isDone());
    ASSERT_TRUE(Ads().CurrentBanner().has_value());
    EXPECT_EQ(Ads().CurrentBanner()->position, AdPosition::Top);
}

// The splash's sounds are effects: a player who switched sound off hears none of them; a
// first launch (no switch saved yet) starts with sound on.
TEST_F(StartUpFlowTest, TheSplashSoundsFollowTheSoundSwitch) {
    struct Case {
        const char* name;
        int saved;  // -1: never saved
        bool heard;
    };
    for (const Case& c :
         {Case{"first launch", -1, true}, Case{"sound on", 1, true}, Case{"sound off", 0, false}}) {
        SCOPED_TRACE(c.name);
        // Each case needs an empty install, since a switch saved by the case before would
        // otherwise still be there.
        NewInstall();
        ConsentGivenBefore();
        // With -1 nothing is written, which leaves the key absent and tests the default rather
        // than a stored value.
        if (c.saved >= 0) Prefs::SetInt("soundPref", c.saved);
        Boot();
        ReachMenu();
        for (const char* clip : {"splash_first", "splash_logo", "splash_second"})
            EXPECT_EQ(Plays(clip), c.heard ? 1 : 0) << clip;
    }
}

// The shared state of a fresh start, as the menu sees it; a mission then arms the rockets.
TEST_F(StartUpFlowTest, TheSharedStateStartsAtItsInitialValues) {
    // The script prints the constants twice, so Constants(0) is the state at the menu and
    // Constants(1) the state one second into the mission.
    const ScriptTranscript run =
        RunScript(FlowScripts::Launch() + "print constants\n" +
                      FlowScripts::PlayFromMap("Map1_Level1", "DustEnvironment") +
                      "wait 1\nprint constants\n",
                  "initial state");
    // Stops here on a failed script, because the constants compared below might then never have
    // been printed.
    ASSERT_EQ(run.exit(), 0) << ::testing::PrintToString(run.Failures());
    const nlohmann::json atStart = run.Constants(0);
    const nlohmann::json expected = {{"rocketfire", 4},
                                     {"totalCovers", 0},
                                     {"coverIndex", 0},
                                     {"zombiesInCover", 0},
                                     {"tempKillCounter", 0},
                                     {"fired", false},
                                     {"levelSelected", 0},
                                     {"gunSelected", 0},
                                     {"totalEnemies", 0},
                                     {"killCounter", 0},
                                     {"headShotCounter", 0},
                                     {"transparent", false},
                                     {"nextButtonPressed", false},
                                     {"lastLevelUnlock", "Unlocked_Desert_Levels"},
                                     {"totalCoins", "totalCoins"},
                                     {"musicPref", "musicPref"},
                                     {"soundPref", "soundPref"},
                                     {"jacket", "jacket"},
                                     {"gun0", "gun0"},
                                     {"gun1", "gun1"},
                                     {"gun2", "gun2"},
                                     {"gun3", "gun3"},
                                     {"gun4", "gun4"},
                                     {"gun5", "gun5"},
                                     {"gun6", "gun6"},
                                     {"gun7", "gun7"},
                                     {"gun8", "gun8"},
                                     {"gun9", "gun9"},
                                     {"gun10", "gun10"}};
    // JSON objects are equal only when their keys match as well, so a constant added to the
    // printout must also be added to the expected list.
    EXPECT_EQ(atStart, expected);
    // A missing second printout gives an empty object, so the default of 0 makes this fail instead
    // of throwing.
    EXPECT_EQ(run.Constants(1).value("rocketfire", 0), 10);
}

TEST_F(StartUpFlowTest, ASecondLaunchWithConsentGivenSkipsThePopup) {
    Boot();
    ConfirmConsent();
    ReachMenu();

    // The saved consent survives the relaunch while the analytics list starts again: one frame
    // later it holds only the new GameStart.
    Relaunch();
    StepFrames(1);
    EXPECT_FALSE(Shown("GDPRPopup"));
    EXPECT_THAT(Analytics(), ElementsAre("GameStart"));
    ReachMenu();
    EXPECT_THAT(Analytics(), ElementsAre("GameStart", "MainMenu"));
    EXPECT_EQ(TextOf("Cash_Text"), "500");
}

// The menu opens where the last mission left the player.
TEST_F(StartUpFlowTest, TheMenuOpensOnTheScreenTheLastMissionAskedFor) {
    // The two inputs work together. NextClicked is saved, nextButtonPressed lives in memory: with
    // both set the gun selection opens and NextClicked stays 1, but with only the saved one the
    // level screen opens and it drops to 0.
    struct Case {
        const char* name;
        bool nextPressed;
        int nextClicked;
        const char* shown;  // the screen on top
        int nextClickedAfter;
    };
    const Case cases[] = {
        {"after Next", true, 1, "GunSelectionBG", 1},
        {"closed on the way back", false, 1, "LevelSelection", 0},
        {"after Home", false, 0, "MainMenu", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        NewInstall();
        ConsentGivenBefore();
        Prefs::SetInt("NextClicked", c.nextClicked);
        Boot();
        // Has to be set before ReachMenu, because the menu chooses its screen on arrival.
        Constants::nextButtonPressed = c.nextPressed;
        ReachMenu();
        EXPECT_TRUE(Shown(c.shown));
        EXPECT_EQ(Prefs::GetInt("NextClicked"), c.nextClickedAfter);
        EXPECT_EQ(Shown("GunsModel"), c.nextPressed);
    }
}

TEST_F(StartUpFlowTest, AfterNextTheGunSelectionGoesStraightToTheNextLevelsLoading) {
    ConsentGivenBefore();
    Prefs::SetInt("Selected_Map", 1);
    Boot();
    Constants::nextButtonPressed = true;
    // Maps and levels count from 0 while event names count from 1: map 1 with level 4 is reported
    // as Chapter_2_Level_5_Started.
    Constants::levelSelected = 4;
    ReachMenu();
    ASSERT_TRUE(Shown("GunSelectionBG"));
    EXPECT_THAT(Analytics(), IsSupersetOf({"Gun_Selection"}));

    Tap("GunPlayButton");
    EXPECT_TRUE(Shown("Loading2"));
    // The flag is used up by this press, so a later visit to the menu does not count as coming
    // from "Next".
    EXPECT_FALSE(Constants::nextButtonPressed);
    EXPECT_TRUE(InScene("DockYard", 3));
    // IsSupersetOf lets other events of the session stand in between and does not check order.
    EXPECT_THAT(Analytics(),
                IsSupersetOf({"Chapter_2_Level_5_Started", "Loading_Before_GamePlay"}));
}

}  // namespace
