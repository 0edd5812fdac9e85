/*
 * Tests the main menu's handler on a scene assembled by the fixture, without playing through the
 * splash. The usual path is to set preferences, build the menu with StartedMenu, call a handler
 * method by name through CallOp, and then look at panels, preferences, log lines, click sounds,
 * opened links or the simulated banner. SetUp provides ads and audio for the first run. A test
 * that calls NewRun starts over, and must call StartAds again if it needs ads.
 */
#include <gtest/gtest.h>

#include "MenuSceneFixture.h"
#include "frontend/GunsSelection.h"
#include "platform/input/InputSystem.h"
#include "platform/prefs/Prefs.h"
#include "platform/services/ApplicationService.h"
#include "platform/services/Localization.h"
#include "platform/services/SimulatedLinkOpener.h"
#include "state/GameSettings.h"

class BeforeGameUIHandlerTest : public MenuSceneFixture {
protected:
    // The base class goes first, since ads and audio are added to the run it prepares.
    void SetUp() override {
        MenuSceneFixture::SetUp();
        StartAds();
        MakeAudio();
    }

    // The single frame lets the menu's start code run, so whatever it reads on arrival, such as
    // NextClicked or the coin balance, must be set before this call.
    BeforeGameUIHandler* StartedMenu() {
        BeforeGameUIHandler* menu = MakeMenu();
        StepFrames(1);
        return menu;
    }
    std::vector<std::string> Opened() {
        return engine().Module<ApplicationService>().SimulatedOpener()->Opened();
    }
    // Reading the banner moves the clock on by 0.2 s, which counts for tests that also check
    // timing. The result is empty when no banner is up.
    std::optional<BannerOnScreen> Banner() {
        StepSeconds(0.2f);  // past the start-up delay, and the view has answered its load
        return sim().CurrentBanner();
    }
};

TEST_F(BeforeGameUIHandlerTest, AFreshInstallShowsTheStartingCoinsEverywhereAndAsksForConsent) {
    BeforeGameUIHandler* menu = StartedMenu();
    // No balance was saved before, so the 500 was written by the menu itself and not just
    // displayed.
    EXPECT_EQ(Prefs::GetInt("totalCoins"), 500);
    for (Text* label : CoinLabels(*menu)) EXPECT_EQ(label->text, "500") << label->LogName();
    EXPECT_TRUE(menu->GDPRPopup->activeSelf());
    EXPECT_FALSE(menu->UPDATEPANEL->activeSelf());
    // Remote configuration must not start while consent is still open; the next test checks the
    // other side.
    EXPECT_FALSE(LogContains("RemoteConfig::Fetching data..."));
    EXPECT_TRUE(Logged("MainMenu"));
    EXPECT_EQ(BeforeGameUIHandler::instance, menu);
}

TEST_F(BeforeGameUIHandlerTest, ConfirmedConsentHidesThePopupAndStartsRemoteConfiguration) {
    Prefs::SetInt("GDRPEnable", 1);
    Prefs::SetInt("totalCoins", 1234);
    Time::SetTimeScale(0);  // a fake-loading panel of the last scene left it frozen
    BeforeGameUIHandler* menu = StartedMenu();
    EXPECT_FALSE(menu->GDPRPopup->activeSelf());
    // Counted rather than searched for, so that a second fetch in the same start would fail.
    EXPECT_EQ(CountLog("RemoteConfig::Fetching data..."), 1);
    EXPECT_TRUE(LogContains("InitEveryThingAfterConsent"));
    EXPECT_EQ(menu->cashText->text, "1234") << "an existing balance is kept";
    // The menu has to restore the time scale itself, otherwise everything that waits on scaled
    // time would stand still.
    EXPECT_EQ(Time::timeScale(), 1);
}

TEST_F(BeforeGameUIHandlerTest, StartPreloadsTheMainGameplaySceneHeldAndShowsTheTopBanner) {
    const std::string menuScene = SceneManager::ActiveSceneName();
    StartedMenu();
    // The two steps bracket the delay: after 0.15 s the preload must not exist yet, and after 0.25
    // s in total it must.
    StepSeconds(0.15f);
    EXPECT_FALSE(BeforeGameUIHandler::asyncOperation) << "the preload waits 0.2 s";
    StepSeconds(0.1f);
    ASSERT_TRUE(BeforeGameUIHandler::asyncOperation);
    EXPECT_EQ(BeforeGameUIHandler::asyncOperation->scene(), "DustEnvironment");
    StepSeconds(1);
    // Loading stops at 0.9 for as long as scene activation is held back, so this is the value of a
    // finished but waiting preload, not of a slow one.
    EXPECT_FLOAT_EQ(BeforeGameUIHandler::asyncOperation->progress(), 0.9f);
    EXPECT_FALSE(BeforeGameUIHandler::asyncOperation->isDone()) << "held for the loading panel";
    EXPECT_EQ(SceneManager::ActiveSceneName(), menuScene);

    std::optional<BannerOnScreen> banner = Banner();
    ASSERT_TRUE(banner);
    EXPECT_EQ(banner->size, AdSize::Banner);
    EXPECT_EQ(banner->position, AdPosition::Top);
    EXPECT_TRUE(banner->shown);
}

// Covers the three ways into the menu. The in-memory flag decides between gun selection and level
// screen, and NextClicked goes back to 0 unless the flag is set.
TEST_F(BeforeGameUIHandlerTest, ArrivalAfterAWonMissionOpensTheRightScreen) {
    struct Case {
        const char* name;
        bool nextButtonPressed;
        int nextClicked;
        bool gunSelection, levelScreen;
        int nextClickedAfter;
    };
    const Case cases[] = {
        {"\"Next\" from a won mission", true, 1, true, false, 1},
        {"app closed on the way back", false, 1, false, true, 0},
        {"\"Home\"", false, 0, false, false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Clears what the case before left behind. The ads from SetUp belong to the old run, so
        // they are started again for the banner check below.
        NewRun();
        StartAds();
        Constants::nextButtonPressed = c.nextButtonPressed;
        Prefs::SetInt("NextClicked", c.nextClicked);
        // The gun selection must be in the scene before the menu starts, because the menu opens it
        // during its first frame.
        auto* guns = Make("Guns")->AddComponent<GunsSelection>();
        guns->GunsToShow = Screen("GunsToShow");
        guns->GunSelectionBG = Screen("GunsBG");

        BeforeGameUIHandler* menu = StartedMenu();
        EXPECT_EQ(guns->GunSelectionBG->activeSelf(), c.gunSelection);
        EXPECT_EQ(guns->GunsToShow->activeSelf(), c.gunSelection);
        EXPECT_EQ(Logged("Gun_Selection"), c.gunSelection);
        EXPECT_EQ(menu->LevelSelection->activeSelf(), c.levelScreen);
        EXPECT_EQ(Prefs::GetInt("NextClicked"), c.nextClickedAfter);
        // The top banner is expected in all three cases, so the screen the menu opens on makes no
        // difference to it.
        std::optional<BannerOnScreen> banner = Banner();
        ASSERT_TRUE(banner);
        EXPECT_EQ(banner->position, AdPosition::Top);
    }
}

// The app closed on the way back from a chapter-2 mission: the menu opens chapter 2's level
// screen, so its back button leads to the chapter map.
TEST_F(BeforeGameUIHandlerTest, ArrivalWithNextClickedOpensTheSelectedChaptersLevelScreen) {
    for (int map : {0, 1, 2, 5}) {
        SCOPED_TRACE(map);
        NewRun();
        Prefs::SetInt("NextClicked", 1);
        Prefs::SetInt("Selected_Map", map);
        BeforeGameUIHandler* menu = StartedMenu();
        const Ref<GameObject> screens[] = {menu->LevelSelection, menu->Desert_Level_Selection,
                                           menu->Third_Map_Level_Selection};
        // Maps 0 to 2 have a level screen of their own and other maps fall back to the first: map
        // 5 opens LevelSelection.
        const int opened = map <= 2 ? map : 0;
        for (int s = 0; s < 3; ++s) EXPECT_EQ(screens[s]->activeSelf(), s == opened) << s;
        // The back button acts only for maps 0 to 2, so there is nothing further to check for map
        // 5.
        if (map > 2) continue;
        ASSERT_TRUE(CallOp(*menu, "LevelSelectionBack"));
        for (const Ref<GameObject>& screen : screens) EXPECT_FALSE(screen->activeSelf());
        EXPECT_TRUE(menu->MapSelection->activeSelf());
    }
}

TEST_F(BeforeGameUIHandlerTest, PlayButtonFramesChangeOneSecondInThenEveryTwo) {
    BeforeGameUIHandler* menu = StartedMenu();
    // Times count from the menu's start, and each sample lies 0.1 s before or after a change,
    // which leaves room for frame rounding. Changes fall at 1, 3, 5 and 7 s; with three sprites
    // the fourth change returns to play0.
    const struct {
        float at;
        const char* sprite;
    } steps[] = {{0.9f, ""},      {1.1f, "play0"}, {2.9f, "play0"},
                 {3.1f, "play1"}, {5.1f, "play2"}, {7.1f, "play0"}};
    float now = 0;
    for (const auto& step : steps) {
        // Steps only the difference to the last sample: going from 1.1 to 2.9 advances 1.8 s.
        StepSeconds(step.at - now);
        now = step.at;
        EXPECT_EQ(menu->playBTNImage->sprite, step.sprite) << "at " << step.at << " s";
    }
}

TEST_F(BeforeGameUIHandlerTest, BackKeyOpensTheExitDialogAndNoExitPlaysItBackward) {
    BeforeGameUIHandler* menu = StartedMenu();
    // The key press is queued first and takes effect in the frame that follows.
    Input::Source().Tap(KeyCode::Escape);
    StepFrames(1);
    // Held by reference, so the checks after NoExit read the live state of the same clip and not a
    // copy.
    AnimationState& dialog = (*menu->ExitPanel->GetComponent<Animation>())["DialogueAnim"];
    EXPECT_TRUE(dialog.enabled);
    EXPECT_EQ(dialog.speed, 1);
    EXPECT_EQ(menu->anim, menu->ExitPanel->GetComponent<Animation>());
    EXPECT_EQ(Clicks(), 1);
    EXPECT_TRUE(LogContains("Admob: InterstitialAd Showing"));

    // Without this wait the clip would still be running forward, and the checks below could not
    // show that NoExit starts it again from the end.
    StepSeconds(1);  // the clip has run to its end
    ASSERT_TRUE(CallOp(*menu, "NoExit"));
    EXPECT_TRUE(dialog.enabled);
    EXPECT_EQ(dialog.speed, -1);
    // Playing backward has to begin at the clip's end. From time 0 with speed -1 it would be over
    // at once.
    EXPECT_EQ(dialog.time, dialog.length);
    StepSeconds(1);
    EXPECT_FALSE(dialog.enabled) << "played back to its start";
    // One click for opening and one for closing; playing the dialog back adds none.
    EXPECT_EQ(Clicks(), 2);
}

// The arguments come in pairs: the first object plays its state forward, the second plays its
// state backward.
TEST_F(BeforeGameUIHandlerTest, PlayAnimationPlaysOneStateForwardAndAnotherBackward) {
    BeforeGameUIHandler* menu = StartedMenu();
    GameObject* shop = Make("Shop");
    Animation* shopAnim = shop->AddComponent<Animation>();
    shopAnim->AddClip("SlideIn", 2);
    // A second clip on the same object shows that the state is picked by the name passed in.
    shopAnim->AddClip("Idle", 1);
    GameObject* home = Make("Home");
    Animation* homeAnim = home->AddComponent<Animation>();
    homeAnim->AddClip("SlideOut", 3);
    ASSERT_TRUE(CallOp(
        *menu, "PlayAnimation",
        {Ref<Object>(shop), std::string("SlideIn"), Ref<Object>(home), std::string("SlideOut")}));
    EXPECT_TRUE(shopAnim->IsPlaying("SlideIn"));
    EXPECT_EQ((*shopAnim)["SlideIn"].speed, 1);
    EXPECT_TRUE(homeAnim->IsPlaying("SlideOut"));
    EXPECT_EQ((*homeAnim)["SlideOut"].speed, -1);
    // The backward state starts at its full length, which is 3 for SlideOut.
    EXPECT_EQ((*homeAnim)["SlideOut"].time, 3);
}

// Maps 0 to 2 open their level screen and map 4 goes straight to loading. The others open nothing
// and leave the map screen up, yet the press still clicks.
TEST_F(BeforeGameUIHandlerTest, MapPlayOpensTheStoredMapsScreen) {
    struct Case {
        int map;
        // Compared with the name of the scene object, not of the handler's field:
        // Desert_Level_Selection is the object "DesertLevels". An empty name matches no screen.
        const char* opens;  // the screen shown; empty: none
        bool mapHidden;
    };
    const Case cases[] = {{0, "LevelSelection", true},
                          {1, "DesertLevels", true},
                          {2, "ThirdMapLevels", true},
                          {3, "", false},
                          {4, "Loading2", true},
                          {5, "", false},
                          {6, "", false},
                          {7, "", false}};
    BeforeGameUIHandler* menu = StartedMenu();
    const Ref<GameObject> screens[] = {menu->LevelSelection, menu->Desert_Level_Selection,
                                       menu->Third_Map_Level_Selection, menu->loading2};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.map);
        // One menu serves all cases, so the screens are put back first; otherwise a panel opened
        // for the previous map would still count.
        for (const Ref<GameObject>& screen : screens) screen->SetActive(false);
        menu->MapSelection->SetActive(true);
        Prefs::SetInt("Selected_Map", c.map);
        StepFrames(1);  // each press in a frame of its own
        // Taken just before the press, because the count keeps growing from case to case.
        const int clicks = Clicks();
        ASSERT_TRUE(CallOp(*menu, "MapSelection_Play"));
        for (const Ref<GameObject>& screen : screens)
            EXPECT_EQ(screen->activeSelf(), screen->name() == c.opens) << screen->name();
        EXPECT_EQ(menu->MapSelection->activeSelf(), !c.mapHidden);
        // Going straight to loading clicks once more, in the same frame: one sound.
        EXPECT_EQ(Clicks(), clicks + 1);
    }
}

TEST_F(BeforeGameUIHandlerTest, LevelBackReturnsToTheMapOnlyFromTheFirstThreeMaps) {
    BeforeGameUIHandler* menu = StartedMenu();
    const Ref<GameObject> screens[] = {menu->LevelSelection, menu->Desert_Level_Selection,
                                       menu->Third_Map_Level_Selection};
    for (int map = 0; map <= 7; ++map) {
        SCOPED_TRACE(map);
        // All three start open, so the check shows that only the selected map's screen closes: map
        // 1 closes the second and leaves the other two. Maps 3 to 7 change nothing.
        for (const Ref<GameObject>& screen : screens) screen->SetActive(true);
        menu->MapSelection->SetActive(false);
        Prefs::SetInt("Selected_Map", map);
        StepFrames(1);  // each press in a frame of its own
        const int clicks = Clicks();
        ASSERT_TRUE(CallOp(*menu, "LevelSelectionBack"));
        const bool handled = map <= 2;
        for (int s = 0; s < 3; ++s) EXPECT_EQ(screens[s]->activeSelf(), !(handled && s == map));
        EXPECT_EQ(menu->MapSelection->activeSelf(), handled);
        EXPECT_EQ(Clicks(), clicks + (handled ? 1 : 0)) << "no click for other maps";
    }
}

// Mode 0 leads to loading and mode 1 to the map. Mode 2 opens neither, but the mode screen is
// closed all the same.
TEST_F(BeforeGameUIHandlerTest, ModePlayFollowsTheStoredModeAndAlwaysLeavesTheModeScreen) {
    BeforeGameUIHandler* menu = StartedMenu();
    for (int mode : {0, 1, 2}) {
        SCOPED_TRACE(mode);
        menu->Mode_Selection->SetActive(true);
        menu->loading2->SetActive(false);
        menu->MapSelection->SetActive(false);
        Prefs::SetInt("Mode_Selected", mode);
        ASSERT_TRUE(CallOp(*menu, "Mode_Selection_Play"));
        EXPECT_EQ(menu->loading2->activeSelf(), mode == 0);
        EXPECT_EQ(menu->MapSelection->activeSelf(), mode == 1);
        EXPECT_FALSE(menu->Mode_Selection->activeSelf());
    }
}

TEST_F(BeforeGameUIHandlerTest, LevelPlayShowsTheLoadingPanelOfTheLevelAndTheRectangleBanner) {
    // Level 9 is the one that uses loading2. Its neighbours 8 and 10 and both ends, 0 and 19, pin
    // the choice to that single value.
    for (int level : {9, 0, 8, 10, 19}) {
        SCOPED_TRACE(level);
        NewRun();
        StartAds();
        BeforeGameUIHandler* menu = StartedMenu();
        // The menu's delayed top banner must come first, or it could replace the rectangle that
        // the level press asks for.
        StepSeconds(0.2f);  // after the menu's own top banner
        Constants::levelSelected = level;
        ASSERT_TRUE(CallOp(*menu, "LevelSelectionPlay"));
        EXPECT_EQ(menu->loading2->activeSelf(), level == 9);
        EXPECT_EQ(menu->loadingImage->activeSelf(), level != 9);
        EXPECT_TRUE(LogContains("Admob: InterstitialAd Showing"));
        // The rectangle has taken the place of the top banner, so the banner reported here is the
        // later request.
        std::optional<BannerOnScreen> banner = Banner();
        ASSERT_TRUE(banner);
        EXPECT_EQ(banner->size, AdSize::MediumRectangle);
        EXPECT_EQ(banner->position, AdPosition::BottomLeft);
    }
}

TEST_F(BeforeGameUIHandlerTest, LoadingTextsTranslateTheThreeKnownTipsOnly) {
    struct Case {
        // At most one tip per case, so the text that ends up on screen is known whichever way the
        // entry is chosen.
        std::vector<std::string> tips;
        const char* shown;
    };
    const Case cases[] = {
        {{"Take head shots to earn maximum coins..."},
         "Dispara a la cabeza para ganar el máximo de monedas..."},
        {{"Use special glasses to see hidden enemies..."},
         "Usa las gafas especiales para ver a los enemigos ocultos..."},
        {{"Reload behind cover."}, "Reload behind cover."},
        {{""}, ""},
        {{}, "earlier tip"},  // an empty list leaves the line alone
    };
    BeforeGameUIHandler* menu = StartedMenu();
    // Set after the menu has started, so the Spanish texts must come from looking up the language
    // at the press.
    Localization::SetCurrentLanguage("Spanish");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.shown);
        menu->tips = c.tips;
        // A marker text separates a line left alone from one overwritten with an empty string,
        // which are the last two cases.
        menu->tipsText->text = "earlier tip";
        // Emptied for each case, so "Cargando" must have been written by this very press.
        menu->loadingText->text.clear();
        ASSERT_TRUE(CallOp(*menu, "Desert_LevelSelection_Play"));
        EXPECT_EQ(menu->tipsText->text, c.shown);
        EXPECT_EQ(menu->loadingText->text, "Cargando");
        EXPECT_TRUE(menu->loading2->activeSelf());
    }
}

TEST_F(BeforeGameUIHandlerTest, RateUsStarsOpenMailOrStoreAndCloseThePanelLater) {
    // The expected addresses are built from the settings, so changing the mail or store entry
    // there does not break the test.
    const GameSettings& settings = GameSettings::Get();
    const std::string mail = "mailto:" + settings.links.feedbackEmail;
    const std::string store = settings.links.storeDetailsMarket + settings.app.identifier;
    BeforeGameUIHandler* menu = StartedMenu();
    // Runs one past each end: 0 and 6 stars open nothing, 1 to 3 open mail, and 4 and 5 open the
    // store. The panel closes in all seven cases.
    for (int stars = 0; stars <= 6; ++stars) {
        SCOPED_TRACE(stars);
        // Forgets the links of earlier rounds, so Opened holds only what this rating opened.
        engine().Module<ApplicationService>().SimulatedOpener()->Clear();
        ASSERT_TRUE(CallOp(*menu, "RateUs"));
        ASSERT_TRUE(CallOp(*menu, "RateUsStarBtnCallBack", {stars}));
        std::vector<std::string> expected;
        if (stars >= 1 && stars <= 3) expected = {mail};
        if (stars == 4 || stars == 5) expected = {store};
        EXPECT_EQ(Opened(), expected);
        // The panel must still be up after 0.25 s and gone after 0.35 s, which brackets its
        // closing delay.
        StepSeconds(0.25f);
        EXPECT_TRUE(menu->rateUsPanel->activeSelf());
        StepSeconds(0.1f);
        EXPECT_FALSE(menu->rateUsPanel->activeSelf());
    }
}

TEST_F(BeforeGameUIHandlerTest, EachWatchedFreeCoinsVideoPaysFiveHundredOnce) {
    ExpectError("Rewarded_Called");
    BeforeGameUIHandler* menu = StartedMenu();
    for (int round = 1; round <= 2; ++round) {
        SCOPED_TRACE(round);
        ASSERT_TRUE(CallOp(*menu, "watchVideo"));
        EXPECT_TRUE(menu->rewardedpopup->activeSelf());
        ASSERT_TRUE(CallOp(*menu, "OnClick_RewardedFreeCoins"));
        // Asking for the video must not pay by itself. Round 1 goes from 500 to 1000 and round 2
        // from 1000 to 1500, so a double payment would show in either round.
        EXPECT_EQ(Prefs::GetInt("totalCoins"), 500 * round) << "paid only once watched";
        StepSeconds(2.5f);
        EXPECT_EQ(Prefs::GetInt("totalCoins"), 500 + 500 * round);
        EXPECT_FALSE(menu->rewardedpopup->activeSelf());
        // The label is compared as well, because the saved balance could change without the screen
        // being refreshed.
        EXPECT_EQ(menu->MapSelection_CashText->text, std::to_string(500 + 500 * round));
    }
    // One line per round on each side of the payment, so two rounds must log exactly two of each.
    EXPECT_EQ(CountLog("Rewarded 500 Coins Paid before"), 2);
    EXPECT_EQ(CountLog("Rewarded 500 Coins Paid after"), 2);
}

TEST_F(BeforeGameUIHandlerTest, AFreeCoinsVideoClosedEarlyPaysNothingAndKeepsTheOffer) {
    ExpectError("Rewarded_Called");
    BeforeGameUIHandler* menu = StartedMenu();
    // Has to be queued before the video is requested, since it decides how the next rewarded show
    // ends.
    sim().QueueShowOutcome(AdFormat::Rewarded, ShowOutcome::ClosedEarly);
    ASSERT_TRUE(CallOp(*menu, "watchVideo"));
    ASSERT_TRUE(CallOp(*menu, "OnClick_RewardedFreeCoins"));
    // The same wait as in the paid case, so an unchanged balance means no payment and not one
    // still to come.
    StepSeconds(2.5f);
    EXPECT_EQ(Prefs::GetInt("totalCoins"), 500);
    EXPECT_TRUE(menu->rewardedpopup->activeSelf());
}

TEST_F(BeforeGameUIHandlerTest, GunSelectionPlayAfterNextGoesStraightToLoading) {
    ExpectError("Big Banner Called for loading");
    BeforeGameUIHandler* menu = StartedMenu();
    // Both are switched on first, so finding them off afterwards proves that the call hid them.
    menu->gunsmodel->SetActive(true);
    menu->buyButton->SetActive(true);
    ASSERT_TRUE(CallOp(*menu, "New_GunSelectionPlay"));
    EXPECT_FALSE(menu->gunsmodel->activeSelf());
    EXPECT_FALSE(menu->buyButton->activeSelf());
    EXPECT_TRUE(menu->loading2->activeSelf());
    EXPECT_TRUE(LogContains("Admob: InterstitialAd Showing"));
    EXPECT_EQ(menu->loadingText->text, "Loading");
}

TEST_F(BeforeGameUIHandlerTest, WithoutAnAdManagerTheMenuStillStartsAndCountsCoins) {
    // Starts over without calling StartAds, which leaves the menu with no ad manager.
    NewRun();
    BeforeGameUIHandler* menu = StartedMenu();
    // Well past the 0.2 s preload delay, so the preload is shown not to depend on ads.
    StepSeconds(0.5f);
    EXPECT_EQ(menu->cashText->text, "500");
    EXPECT_TRUE(BeforeGameUIHandler::asyncOperation);
    // The exit button also shows an interstitial when ads exist; without them the dialog must
    // still open.
    ASSERT_TRUE(CallOp(*menu, "Exit_Button"));
    EXPECT_TRUE(menu->ExitPanel->GetComponent<Animation>()->IsPlaying("DialogueAnim"));
}
