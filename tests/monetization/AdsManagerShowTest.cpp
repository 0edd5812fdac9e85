/*
 * Tests what AdsManagerWrapper does when an ad is shown: banner views are replaced, hidden and
 * shown again, interstitial and rewarded ads are reloaded by their show, and an earned reward runs
 * the callback in the static slot RewardedVideoAction. Full-screen results arrive in later frames,
 * so a test calls the show and then steps time before it looks at the network's records, the log
 * and the grant counters. A show that fails to open below HIGH or at it leaves two requests, the
 * reload and a fall-back one tier lower, unless it was already at ALL.
 */
#include <gtest/gtest.h>

#include "AdsManagerFixture.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneManager.h"

using ::testing::ElementsAre;

class AdsManagerShowTest : public AdsManagerFixture {
protected:
    void SetUp() override {
        AdsManagerFixture::SetUp();
        // ShowRewardedVideo logs this as an error even when it succeeds, so it is announced for
        // the whole class.
        ExpectError("Rewarded_Called");
    }
};

TEST_F(AdsManagerShowTest, BannerPlacementsReplaceHideAndShowTheView) {
    AdsManagerWrapper* manager = StartedManager();
    manager->HideBannerAds();  // no view yet: nothing to do
    EXPECT_TRUE(sim().Banners().empty());

    manager->ShowRectBanner(AdSize::Banner, AdPosition::BottomLeft);
    StepFrames(2);
    ASSERT_EQ(sim().Banners().size(), 1u);
    EXPECT_EQ(sim().CurrentBanner()->size, AdSize::MediumRectangle) << "the size is ignored";
    EXPECT_EQ(sim().CurrentBanner()->position, AdPosition::BottomLeft);
    EXPECT_TRUE(sim().CurrentBanner()->shown);
    EXPECT_TRUE(LogContains("Admob: Banner view loaded HIGH an ad with response : { "));

    manager->ShowBanner(AdSize::Banner, AdPosition::Top);
    manager->ShowBanner(AdSize::Banner, AdPosition::Top);
    StepFrames(2);
    ASSERT_EQ(sim().Banners().size(), 1u) << "each request destroys the view before it";
    // The two ShowBanner calls account for these: the first destroyed the rectangle, the second
    // its predecessor at Top.
    EXPECT_EQ(sim().Count(AdFormat::Banner, "destroy"), 2);
    EXPECT_EQ(sim().CurrentBanner()->size, AdSize::Banner);
    EXPECT_EQ(sim().CurrentBanner()->position, AdPosition::Top);

    manager->HideBannerAds();
    ASSERT_EQ(sim().Banners().size(), 1u) << "hiding keeps the view";
    EXPECT_FALSE(sim().CurrentBanner()->shown);
    manager->ShowBannerAd();
    EXPECT_TRUE(sim().CurrentBanner()->shown);
    // One request for the rectangle and two for the Top banners.
    EXPECT_EQ(sim().LoadRequests(AdFormat::Banner).size(), 3u) << "showing again loads nothing";
}

TEST_F(AdsManagerShowTest, InterstitialShowLogsItsEventsAndReloads) {
    AdsManagerWrapper* manager = StartedManager();
    manager->ShowInterstitial();
    EXPECT_TRUE(LogContains("Admob: InterstitialAd Showing"));
    StepSeconds(2.5f);
    EXPECT_EQ(sim().Count(AdFormat::Interstitial, "closed"), 1);
    EXPECT_THAT(LogLinesWith("Admob: Interstitial ad full screen"),
                ElementsAre("Admob: Interstitial ad full screen content opened.",
                            "Admob: Interstitial ad full screen content closed."));
    // The first HIGH is the load from the start, the second the reload made by the show.
    EXPECT_EQ(sim().LoadRequests(AdFormat::Interstitial),
              Units("Interstitial", {Tier::HIGH, Tier::HIGH}));
    EXPECT_TRUE(manager->_interstitialAd && manager->_interstitialAd->CanShowAd())
        << "the next request finds a fresh ad";
}

TEST_F(AdsManagerShowTest, RewardRunsTheStoredHandlerOnlyWhenEarned) {
    struct Case {
        const char* name;
        ShowOutcome outcome;
        bool storeHandler;
        int grants;
        int rewardLines;
    };
    // The reward line is tied to the earned reward, not to the callback: a watched ad with no
    // stored handler still logs it, and an ad closed early neither logs it nor grants.
    const Case cases[] = {
        {"watched", ShowOutcome::Watched, true, 1, 1},
        {"closed early", ShowOutcome::ClosedEarly, true, 0, 0},
        {"watched with an empty slot", ShowOutcome::Watched, false, 0, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RestartEngine();
        // Repeated from SetUp, for the engine that the restart has just created.
        ExpectError("Rewarded_Called");
        AdsManagerWrapper::ResetClassState();
        AdsManagerWrapper* manager = StartedManager();
        int grants = 0;
        RewardProbe* handler = MakeHandler("DoubleCoins", grants);
        if (c.storeHandler)
            AdsManagerWrapper::RewardedVideoAction =
                AdsManagerWrapper::RewardCallback(handler, &RewardProbe::Grant);
        // Has to be queued before the show, which takes its outcome from the queue.
        sim().QueueShowOutcome(AdFormat::Rewarded, c.outcome);
        AdsManagerWrapper::Instance->ShowRewardedVideo();
        EXPECT_EQ(grants, 0) << "never inside the show call";
        StepSeconds(2.5f);
        EXPECT_EQ(grants, c.grants);
        EXPECT_EQ(CountLog("Wow Rewarded to player successfully!"), c.rewardLines);
        EXPECT_EQ(static_cast<bool>(AdsManagerWrapper::RewardedVideoAction), c.storeHandler)
            << "the slot keeps its callback";
        EXPECT_EQ(manager->_RewardedPeriority, Tier::HIGH);
    }
}

TEST_F(AdsManagerShowTest, RewardedWithNoAdReadyRunsNothingAndLoads) {
    sim().plan.formatAnswers[AdFormat::Rewarded] = AdAnswer::NoFill();
    AdsManagerWrapper* manager = StartedManager();
    StepFrames(4);
    // Makes sure the chain has run down to ALL, so that the show below adds exactly one further
    // request.
    ASSERT_EQ(sim().LoadRequests(AdFormat::Rewarded).size(), 3u);
    int grants = 0;
    AdsManagerWrapper::RewardedVideoAction =
        AdsManagerWrapper::RewardCallback(MakeHandler("FreeCoins", grants), &RewardProbe::Grant);

    manager->ShowRewardedVideo();
    EXPECT_THAT(LogLinesWith("Rewarded"),
                testing::Contains("Admob: Rewarded ad ALL is not ready yet."));
    EXPECT_EQ(CountLog("Rewarded_Called"), 1);
    StepSeconds(3);
    EXPECT_EQ(grants, 0);
    EXPECT_FALSE(sim().CurrentFullScreen());
    EXPECT_EQ(sim().LoadRequests(AdFormat::Rewarded),
              Units("Rewarded", {Tier::HIGH, Tier::MEDIUM, Tier::ALL, Tier::ALL}));
}

TEST_F(AdsManagerShowTest, SecondRewardRequestsHandlerRunsForTheFirstAd) {
    AdsManagerWrapper* manager = StartedManager();
    int revives = 0, chapters = 0;
    RewardProbe* revive = MakeHandler("RevivePanel", revives);
    RewardProbe* chapter = MakeHandler("MapSelection", chapters);

    AdsManagerWrapper::RewardedVideoAction =
        AdsManagerWrapper::RewardCallback(revive, &RewardProbe::Grant);
    manager->ShowRewardedVideo();
    // There is one slot, read when the reward is earned and not when the ad is shown. Overwriting
    // it here hands the first ad's reward to chapter, while the second show has no ad and earns
    // nothing.
    AdsManagerWrapper::RewardedVideoAction =
        AdsManagerWrapper::RewardCallback(chapter, &RewardProbe::Grant);
    manager->ShowRewardedVideo();  // the reload of the first request has not answered yet
    StepSeconds(3);

    EXPECT_EQ(sim().Count(AdFormat::Rewarded, "reward"), 1);
    EXPECT_EQ(revives, 0);
    EXPECT_EQ(chapters, 1);
    EXPECT_EQ(CountLog("Admob: Rewarded ad HIGH is not ready yet."), 1);
}

TEST_F(AdsManagerShowTest, FailToOpenFallsOneTierUnlessAtAll) {
    struct Case {
        AdFormat format;
        Tier tier;
        // Requests made from the show on: the reload at the same tier, then the fall-back one tier
        // lower. At ALL there is no lower tier, so the reload stands alone.
        std::vector<Tier> loadsAfterShow;
        std::string line;
    };
    const std::string error = "Code: 0, Message: The ad failed to show.";
    const Case cases[] = {
        {AdFormat::Interstitial,
         Tier::ALL,
         {Tier::ALL},
         "Admob: Interstitial ad ALL failed to open full screen content with error : " + error},
        {AdFormat::Rewarded,
         Tier::ALL,
         {Tier::ALL},
         "Admob: Rewarded ad failed to open full screen content with error : " + error},
        {AdFormat::Interstitial,
         Tier::HIGH,
         {Tier::HIGH, Tier::MEDIUM},
         "Admob: Interstitial ad HIGH failed to open full screen content with error : " + error},
        {AdFormat::Rewarded,
         Tier::MEDIUM,
         {Tier::MEDIUM, Tier::ALL},
         "Admob: Rewarded ad failed to open full screen content with error : " + error},
    };
    for (const Case& c : cases) {
        const std::string format = AdFormatName(c.format);
        SCOPED_TRACE(format + " at " + EcpmAdLoader::TierName(c.tier));
        RestartEngine();
        ExpectError("Rewarded_Called");
        AdsManagerWrapper::ResetClassState();
        AdsManagerWrapper* manager = StartedManager();
        const bool interstitial = c.format == AdFormat::Interstitial;
        // Replaces the HIGH ad from the start by one of the case's tier, which also becomes the
        // tier of the show and its reload.
        interstitial ? manager->LoadInterstitialAds(c.tier) : manager->LoadRewardedAds(c.tier);
        StepFrames(2);
        const size_t before = sim().LoadRequests(c.format).size();

        sim().QueueShowOutcome(c.format, ShowOutcome::FailToOpen);
        interstitial ? manager->ShowInterstitial() : manager->ShowRewardedVideo();
        StepFrames(5);

        EXPECT_THAT(LogLinesWith("failed to open full screen content"), ElementsAre(c.line));
        std::vector<std::string> loads = sim().LoadRequests(c.format);
        // Drops the requests made before the show, so the rest compares directly with
        // loadsAfterShow.
        loads.erase(loads.begin(), loads.begin() + before);
        EXPECT_EQ(loads, Units(format, c.loadsAfterShow));
        EXPECT_EQ(interstitial ? manager->_IntertitialPeriority : manager->_RewardedPeriority,
                  c.loadsAfterShow.back())
            << "the fall-back is the later request";
    }
}

// A failed show leaves two loads in flight; the slower reload answers last and its line
// names the tier it was requested at, not the tier field the fall-back has moved on.
TEST_F(AdsManagerShowTest, RewardedSuccessLineNamesTheTierOfItsRequest) {
    AdsManagerWrapper* manager = StartedManager();
    manager->LoadRewardedAds(Tier::MEDIUM);
    StepFrames(2);
    sim().QueueShowOutcome(AdFormat::Rewarded, ShowOutcome::FailToOpen);
    // Delays the reload at MEDIUM, so that the fall-back at ALL is requested later but answers
    // first.
    sim().QueueAnswer(Unit("Rewarded", Tier::MEDIUM), AdAnswer::Fill(4));
    manager->ShowRewardedVideo();
    StepFrames(6);

    std::vector<std::string> loaded = LogLinesWith("loaded Successfully");
    // In order: HIGH from the start, MEDIUM from the explicit load, ALL from the fall-back, and
    // MEDIUM from the slow reload. Calling rfind with position 0 tests for a prefix.
    ASSERT_EQ(loaded.size(), 4u);
    EXPECT_EQ(loaded[2].rfind("Admob: Rewarded ad ALL loaded Successfully", 0), 0u) << loaded[2];
    EXPECT_EQ(loaded[3].rfind("Admob: Rewarded ad MEDIUM loaded Successfully", 0), 0u) << loaded[3];
    // Field and stored ad no longer agree: the field holds the last tier requested, the slot the
    // last ad to answer.
    EXPECT_EQ(manager->_RewardedPeriority, Tier::ALL);
    EXPECT_EQ(manager->_rewardedAd->AdUnitId(), Unit("Rewarded", Tier::MEDIUM))
        << "the later answer is the stored ad";
}

TEST_F(AdsManagerShowTest, RewardAfterTheHandlersSceneEndedOnlyLogsTheMissingReference) {
    ExpectError("MissingReferenceException: the RewardProbe has been destroyed");
    // An empty scene is enough; loading it destroys the handler's object.
    engine().Scenes().AddToBuild("MainMenu", [](Scene&) {});
    AdsManagerWrapper* manager = StartedManager();
    int grants = 0;
    AdsManagerWrapper::RewardedVideoAction = AdsManagerWrapper::RewardCallback(
        MakeHandler("SceneUIManager", grants), &RewardProbe::Grant);
    manager->ShowRewardedVideo();
    SceneManager::LoadScene("MainMenu");  // the mission ends while the ad is on screen
    StepFrames(2);
    // The preconditions of the case: the scene has changed, while the manager and the ad are still
    // there to deliver the reward.
    ASSERT_EQ(SceneManager::ActiveSceneName(), "MainMenu");
    ASSERT_TRUE(AdsManagerWrapper::Instance) << "the manager survives the load";
    ASSERT_TRUE(sim().CurrentFullScreen());

    StepSeconds(2.5f);
    EXPECT_EQ(sim().Count(AdFormat::Rewarded, "reward"), 1);
    // The callback is bound to the destroyed probe, so calling it raises the error instead of
    // running Grant.
    EXPECT_EQ(grants, 0);
    EXPECT_EQ(CountLog("(in RewardUser of AdsManagerWrapper on 'AdsManager')"), 1);
    // The success line goes out all the same, although the callback raised an error.
    EXPECT_EQ(CountLog("Wow Rewarded to player successfully!"), 1);
}
