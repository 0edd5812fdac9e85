/*
 * Follows the splash from its logo and intro video to the main menu. The splash reports the game
 * start on its first frame, starts the video after at most one wait, and after about three seconds
 * loads the menu scene in the background. As that load nears its end it runs the start-up ad
 * placement once, logs "Pro :0" and lets the scene change happen. The ad manager's static state is
 * cleared around each test, and "MainMenu" is registered as an empty scene for the load to find.
 */
#include <gtest/gtest.h>

#include "EngineFixture.h"
#include "monetization/AdsManagerWrapper.h"
#include "platform/core/SceneManager.h"
#include "platform/services/AnalyticsService.h"
#include "startup/SplashScene.h"
#include "state/Constants.h"

class SplashSceneTest : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        Constants::Reset();
        AdsManagerWrapper::ResetClassState();
        engine().Scenes().AddToBuild("MainMenu", [](Scene&) {});
    }
    void TearDown() override {
        AdsManagerWrapper::ResetClassState();
        EngineFixture::TearDown();
    }

    AdsManagerWrapper* MakeAdsManager() {
        GameObject* object = Make("AdsManager");
        ConsentController* consent = object->AddComponent<ConsentController>();
        AdsManagerWrapper* ads = object->AddComponent<AdsManagerWrapper>();
        ads->_consentController = consent;
        return ads;
    }
    SplashScene* MakeSplash() {
        GameObject* video = Make("IntroVideo");
        StreamVideo* stream = video->AddComponent<StreamVideo>();
        stream->rawImage = video->AddComponent<RawImage>();
        player = video->AddComponent<VideoPlayer>();
        player->clip = "intro";
        player->length = 10;
        player->prepareFrames = 30;  // slower than the one second the splash waits
        stream->videoPlayer = player;
        splash = Make("Splash")->AddComponent<SplashScene>();
        splash->streamVideo = stream;
        splash->kestroneSplash = Make("KestroneSplash");
        splash->kestroneSplash->SetActive(false);
        return splash;
    }

    VideoPlayer* player = nullptr;
    SplashScene* splash = nullptr;
};

TEST_F(SplashSceneTest, ShowsTheLogoPlaysTheVideoAndSwitchesToTheMenuAfterThreeSeconds) {
    MakeAdsManager();
    MakeSplash();
    StepFrames(1);
    EXPECT_TRUE(splash->kestroneSplash->activeSelf());
    EXPECT_TRUE(engine().Module<AnalyticsService>().Logged("GameStart"));
    EXPECT_TRUE(LogContains("Analytics: GameStart"));
    EXPECT_FALSE(player->isPlaying());

    StepSeconds(1.05f);
    EXPECT_TRUE(player->isPlaying()) << "playback starts after the one wait, prepared or not";

    // About 2.87 s have passed by now (one frame, 1.05 s and 1.8 s), just short of the switch, so
    // neither the scene nor the placement may have come yet.
    StepSeconds(1.8f);
    EXPECT_NE(SceneManager::ActiveSceneName(), "MainMenu");
    EXPECT_FALSE(LogContains("Pro :"));
    ASSERT_TRUE(StepUntil([] { return SceneManager::ActiveSceneName() == "MainMenu"; }, 1));
    EXPECT_EQ(CountLog("Pro :"), 1);
    EXPECT_TRUE(LogContains("Pro :0"));
    // The manager was made in the first scene and must still be reachable after the change.
    ASSERT_TRUE(AdsManagerWrapper::Instance);
    EXPECT_TRUE(AdsManagerWrapper::Instance->AdShown);
}

TEST_F(SplashSceneTest, AFastPreparedVideoGetsItsTextureWithoutWaiting) {
    MakeSplash();
    // Replaces the slow value from MakeSplash before the first frame, when the splash starts
    // preparing the video.
    player->prepareFrames = 0;
    StepFrames(1);
    EXPECT_TRUE(player->isPlaying());
    EXPECT_EQ(splash->streamVideo->rawImage->texture, "video:intro");
}

TEST_F(SplashSceneTest, TheStartUpPlacementRunsOnceBeforeOrAsTheLoadIsReleased) {
    struct Case {
        int loadFrames;
        int framesBeforeActivation;  // frames between the placement and the scene change
    };
    // One load frame: progress jumps from 0 past 0.8 to 0.9 in a single frame.
    for (const Case c : {Case{1, 0}, Case{10, 1}, Case{20, 2}}) {
        SCOPED_TRACE(c.loadFrames);
        RestartEngine();
        AdsManagerWrapper::ResetClassState();
        // The build list belongs to the engine, so the restart means registering the menu again.
        engine().Scenes().AddToBuild("MainMenu", [](Scene&) {});
        // Progress climbs evenly to 0.9 and the placement runs once it passes 0.8. Ten frames give
        // 0.09 each: 0.81 on frame 9 and 0.9 on frame 10, one frame apart. Twenty give 0.045 each:
        // 0.81 on frame 18 and 0.9 on frame 20, two apart.
        engine().Scenes().SetLoadFrames(c.loadFrames);
        AdsManagerWrapper* ads = MakeAdsManager();
        MakeSplash();
        StepSeconds(3);
        int shownAt = -1, activatedAt = -1;
        // The limit of 60 frames turns a load that does not finish into a failed assertion instead
        // of an endless loop.
        for (int frame = 0; frame < 60 && activatedAt < 0; ++frame) {
            StepFrames(1);
            // Both signs are read after the same step, so a placement and a scene change in one
            // frame give a difference of 0.
            if (ads->AdShown && shownAt < 0) shownAt = frame;
            if (SceneManager::ActiveSceneName() == "MainMenu") activatedAt = frame;
        }
        ASSERT_GE(shownAt, 0);
        ASSERT_GE(activatedAt, 0);
        EXPECT_EQ(activatedAt - shownAt, c.framesBeforeActivation);
        EXPECT_EQ(CountLog("Pro :0"), 1);
    }
}
