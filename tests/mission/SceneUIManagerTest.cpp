/*
 * Checks the mission scene's manager from scene start to scene change: what it resets, how
 * language, sky, level group and claim offer follow the stored selection, and how the HUD reacts
 * while playing. Prefs, Constants and the configure hook are filled before StartMission, because
 * the manager reads them as the scene starts. Values that the start resets, such as the kill
 * counter, are set afterwards. Several tests freeze the time scale to tell waits in real time from
 * waits in game time.
 */
#include <gtest/gtest.h>

#include "SceneUIManagerFixture.h"
#include "platform/media/RenderSettings.h"
#include "platform/services/Localization.h"

class SceneUIManagerTest : public SceneUIManagerFixture {};

TEST_F(SceneUIManagerTest, SceneStartResetsTheMissionAndShowsTheTopBanner) {
    StartAds();
    Score(5, 3);  // the last mission's counters survive the scene change
    StartMission();
    EXPECT_EQ(SceneUIManager::instance, ui);
    EXPECT_EQ(Constants::killCounter, 0);
    EXPECT_EQ(Constants::headShotCounter, 0);
    for (GameObject* dialog : {ui->pauseDialogue.Get(), ui->gameCompleteDialogue.Get(),
                               ui->gameOverDialogue.Get(), ui->loading.Get()})
        EXPECT_FALSE(dialog->activeSelf()) << dialog->name();
    EXPECT_FALSE(ui->rewardedVideoShown);
    EXPECT_EQ(Prefs::GetString("Language"), "English") << "created when missing";
    EXPECT_EQ(ui->tipsText->text, "Stay behind cover...") << "not one of the translated tips";
    EXPECT_EQ(ui->loadingText->text, "Loading");

    // The banner is not there at once; it needs a few frames after the scene start.
    StepSeconds(0.2f);
    std::optional<BannerOnScreen> banner = Banner();
    // Stops the test here when there is no banner, since the lines below dereference the optional.
    ASSERT_TRUE(banner);
    EXPECT_EQ(banner->size, AdSize::Banner);
    EXPECT_EQ(banner->position, AdPosition::Top);
    EXPECT_TRUE(banner->shown);
    EXPECT_EQ(Time::timeScale(), 1);
}

TEST_F(SceneUIManagerTest, StoredLanguageIsAppliedAndTheListedTipsTranslated) {
    struct Case {
        const char* stored;
        const char* applied;
        const char* tip;
        const char* shownTip;
    };
    const Case cases[] = {
        {"Spanish", "Spanish", "Take head shots to earn maximum coins...",
         "Dispara a la cabeza para ganar el máximo de monedas..."},
        {"Spanish", "Spanish", "Stay behind cover...", "Stay behind cover..."},
        // The kit refuses an unknown name; the key is rewritten with what it kept.
        {"Klingon", "English", "Stay behind cover...", "Stay behind cover..."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.stored) + " / " + c.tip);
        // The language outlives a scene start, so the Spanish cases would leak into the next one.
        // The unknown name also falls back to whatever is current, which makes English the
        // expected result.
        Localization::SetCurrentLanguage("English");
        Prefs::SetString("Language", c.stored);
        // A list of one tip leaves no choice about which is shown. The lambda holds c by
        // reference, which is fine as StartMission runs within the same pass of the loop.
        configure = [&](SceneUIManager& m) { m.tips = {c.tip}; };
        StartMission();
        EXPECT_EQ(Localization::CurrentLanguage(), c.applied);
        // The key must hold the language in use: "Klingon" is replaced by "English", so the next
        // start reads a known name.
        EXPECT_EQ(Prefs::GetString("Language"), c.applied);
        EXPECT_EQ(ui->tipsText->text, c.shownTip);
        EXPECT_EQ(ui->loadingText->text,
                  std::string(c.applied) == "Spanish" ? "Cargando" : "Loading");
    }
}

TEST_F(SceneUIManagerTest, SkyLightAndLevelGroupFollowTheSelection) {
    struct Case {
        int map, level;
        const char* sky;
        bool sunOn;
        int group;  // 1 to 3, 0: none
    };
    // Level 1 is dark on maps 0 and 4, and the sun goes off with the night sky. Maps 0, 2 and 4
    // select groups 1, 2 and 3; maps 1 and 7 show none of them.
    const Case cases[] = {
        {0, 1, "NightSky", false, 1}, {0, 0, "DaySky", true, 1}, {2, 7, "DaySky", true, 2},
        {4, 1, "NightSky", false, 3}, {1, 5, "DaySky", true, 0}, {7, 2, "DaySky", true, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("map " + std::to_string(c.map) + " level " + std::to_string(c.level));
        Prefs::SetInt("Selected_Map", c.map);
        Constants::levelSelected = c.level;
        StartMission();
        // The name is read through this skybox next, so a missing one has to end the test first.
        ASSERT_TRUE(RenderSettings::skybox());
        EXPECT_EQ(RenderSettings::skybox()->name, c.sky);
        EXPECT_EQ(ui->directionalLight->activeSelf(), c.sunOn);
        EXPECT_EQ(ui->part1_20_Levels->activeSelf(), c.group == 1);
        EXPECT_EQ(ui->part2_20_Levels->activeSelf(), c.group == 2);
        EXPECT_EQ(ui->part3_20_Levels->activeSelf(), c.group == 3);
    }
}

TEST_F(SceneUIManagerTest, AClaimLevelStartsFrozenOnTheOfferWithTheRectangleBanner) {
    StartAds();
    Constants::levelSelected = 4;
    // The flags are indexed by the selected level, so entry 4 belongs to levelSelected 4.
    configure = [](SceneUIManager& m) { m.isClaimWeaponLevel[4] = true; };
    StartMission();
    EXPECT_EQ(Time::timeScale(), 0);
    EXPECT_TRUE(ui->claimWeaponPopup->activeSelf());
    EXPECT_TRUE(ui->weaponImages_GB[6]->activeSelf()) << "whichWeaponTo_Claim starts at 6";
    EXPECT_FALSE(ui->weaponImages_GB[5]->activeSelf());
    // Time is frozen by the offer, so the banner has to arrive without any game time passing.
    StepFrames(12);
    std::optional<BannerOnScreen> banner = Banner();
    ASSERT_TRUE(banner);
    EXPECT_EQ(banner->size, AdSize::MediumRectangle);
    EXPECT_EQ(banner->position, AdPosition::BottomLeft);
}

TEST_F(SceneUIManagerTest, ClaimFlagsShorterThanTheLevelIndexAreAnErrorNamingTheList) {
    ExpectError("isClaimWeaponLevel has no entry 12 (it holds 10)");
    Constants::levelSelected = 12;
    // Ten flags cover levels 0 to 9, which leaves level 12 without an entry.
    configure = [](SceneUIManager& m) { m.isClaimWeaponLevel.resize(10); };
    StartMission();
    EXPECT_TRUE(LogContains("isClaimWeaponLevel has no entry 12"));
    // Without a flag there is no claim offer, so the mission starts unfrozen.
    EXPECT_EQ(Time::timeScale(), 1);
    StepFrames(2);  // the frame goes on: the HUD still refreshes
    EXPECT_EQ(ui->killCounterText->text, "0/0");
}

TEST_F(SceneUIManagerTest, KillCounterAndReloadImageRefreshEveryFrame) {
    StartMission();
    // Set after the start, which puts the kill counter back to 0.
    Constants::totalEnemies = 14;
    Constants::killCounter = 3;
    StepFrames(1);
    EXPECT_EQ(ui->killCounterText->text, "3/14");
    // A second value shows that the text is rebuilt from the counters and not written once.
    Constants::killCounter = 4;
    StepFrames(1);
    EXPECT_EQ(ui->killCounterText->text, "4/14");

    EXPECT_FALSE(ui->reloadImage->gameObject().activeSelf());
    ui->isReloading = true;
    StepFrames(1);
    EXPECT_TRUE(ui->reloadImage->gameObject().activeSelf());
}

TEST_F(SceneUIManagerTest, EachBadgeHidesThreeGameSecondsAfterTheFirstCall) {
    withAudio = true;
    StartMission();
    // Set by hand, as HeadShot is called directly here; the flag must be cleared again when the
    // badge hides.
    ui->isHeadShot = true;
    ui->HeadShot();
    ui->KillShot();
    EXPECT_TRUE(ui->headshotImage->activeSelf());
    EXPECT_TRUE(ui->KillShotImage->activeSelf());
    EXPECT_EQ(Plays("headshot"), 1);

    StepSeconds(1);
    ui->HeadShot();  // a second head shot starts its own timer and restarts nothing
    // One game second has passed. The frozen 5 s must not count, or the badge would be gone
    // already.
    Time::SetTimeScale(0);
    StepSeconds(5);  // game time stands still
    EXPECT_TRUE(ui->headshotImage->activeSelf());
    Time::SetTimeScale(1);
    // Game time reaches 3.1 s: past the first timer at 3 s, but before the second head shot's own
    // at 4 s.
    StepSeconds(2.1f);
    EXPECT_FALSE(ui->headshotImage->activeSelf()) << "the first timer hid it";
    EXPECT_FALSE(ui->KillShotImage->activeSelf());
    EXPECT_FALSE(ui->isHeadShot);
}

TEST_F(SceneUIManagerTest, HudOperations) {
    StartMission();
    ui->showTargetDistanceIndicator(true);
    EXPECT_TRUE(ui->targetDistanceIndicator->activeSelf());
    EXPECT_TRUE(ui->distanceText->gameObject().activeSelf());
    ui->ZoomSliderActive(true);
    EXPECT_TRUE(ui->zoomSlider->activeSelf());
    EXPECT_TRUE(ui->zoomImage->activeSelf());
    ui->ZoomSliderActive(false);
    EXPECT_FALSE(ui->zoomImage->activeSelf());

    // The button's label takes the rocket count when FireButtonRL is called, so the count comes
    // first.
    Constants::rocketfire = 7;
    ui->FireButtonRL(true);
    EXPECT_TRUE(ui->fireButtonRocketLauncher->activeSelf());
    // The label is the button's first child, so that child must keep its place and its Text.
    EXPECT_EQ(ui->fireButtonRocketLauncher->transform()
                  .GetChild(0)
                  .gameObject()
                  .GetComponent<Text>()
                  ->text,
              "7");

    // Each call flips the mode. Automatic fire hides the manual fire button, and the second call
    // has to bring it back along with the other sprite.
    ui->AutoShoot();
    EXPECT_TRUE(ui->autoShoot);
    EXPECT_FALSE(ui->firebuttonNew->activeSelf());
    EXPECT_EQ(ui->autoShootToogle->activeSprite(), "autoShootOn");
    ui->AutoShoot();
    EXPECT_FALSE(ui->autoShoot);
    EXPECT_TRUE(ui->firebuttonNew->activeSelf());
    EXPECT_EQ(ui->autoShootToogle->activeSprite(), "autoShootOff");

    ui->TransParent(true);
    EXPECT_TRUE(Constants::transparent);
}

TEST_F(SceneUIManagerTest, BodiesAreRemovedAfterRealSecondsEvenWhileFrozen) {
    StartMission();
    GameObject* body = Make("Body");
    // The Ref turns false once the object is destroyed, while the raw pointer would dangle.
    Ref<GameObject> watch = body;
    ui->DisableEnemyAfterDeath(body, 2);
    Time::SetTimeScale(0);
    // Together with the 0.2 s below this brackets the 2 s delay; the body goes although game time
    // stands still.
    StepSeconds(1.9f);
    EXPECT_TRUE(watch);
    StepSeconds(0.2f);
    EXPECT_FALSE(watch);
}

TEST_F(SceneUIManagerTest, DelayedLoaderWaitsThreeRealSecondsThenLoadsHeld) {
    StartMission();
    Time::SetTimeScale(0);
    // LoadScene only returns a routine; it has to be started on the manager before its wait
    // begins.
    ui->StartRoutine(ui->LoadScene("MainMenu"));
    StepSeconds(2.9f);
    EXPECT_EQ(SceneManager::ActiveSceneName(), kGameplayScene);
    // The progress line must not appear before the 3 s are over.
    EXPECT_FALSE(LogContains("Pro :"));
    ASSERT_TRUE(StepUntil([] { return SceneManager::ActiveSceneName() == "MainMenu"; }, 2));
    // Comparing the whole list checks the count as well as the text: one progress line, at 0.
    EXPECT_EQ(LogLinesWith("Pro :"), std::vector<std::string>{"Pro :0"});
}
