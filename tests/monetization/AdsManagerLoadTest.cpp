/*
 * Tests how AdsManagerWrapper initializes the ad SDK and loads ads, tier by tier. A rejection or
 * an empty answer sends a request on from HIGH to MEDIUM to ALL, where the chain ends; the
 * format's priority field keeps the tier reached, and later requests start there. Typically a test
 * scripts the simulated network's answers, steps frames so that they arrive, and then compares the
 * recorded load requests, the log lines and the priority field. Answers meant for the first loads
 * must be scripted before StartedManager, which already lets those loads answer.
 */
#include <gtest/gtest.h>

#include "AdsManagerFixture.h"

using ::testing::ElementsAre;

class AdsManagerLoadTest : public AdsManagerFixture {};

TEST_F(AdsManagerLoadTest, RejectedInterstitialUnitsEndTheChainAtAllAndAShowAsksAtAllAgain) {
    sim().plan.formatAnswers[AdFormat::Interstitial] = AdAnswer::NoFill();
    AdsManagerWrapper* manager = StartedManager();
    StepFrames(5);

    EXPECT_EQ(sim().LoadRequests(AdFormat::Interstitial),
              Units("Interstitial", {Tier::HIGH, Tier::MEDIUM, Tier::ALL}));
    EXPECT_THAT(LogLinesWith("failed to load an ad"),
                ElementsAre("Admob: Interstitial ad HIGH failed to load an ad with error : Code: "
                            "3, Message: No fill.",
                            "Admob: Interstitial ad MEDIUM failed to load an ad with error : "
                            "Code: 3, Message: No fill.",
                            "Admob: Interstitial ad ALL failed to load an ad with error : Code: 3, "
                            "Message: No fill."));
    EXPECT_EQ(manager->_IntertitialPeriority, Tier::ALL);

    // With no ad stored, the show only logs and requests again at the tier reached, which is the
    // fourth entry, ALL, below.
    manager->ShowInterstitial();
    EXPECT_TRUE(LogContains("Admob: Interstitial ad ALL is not ready yet."));
    StepFrames(5);
    EXPECT_EQ(sim().LoadRequests(AdFormat::Interstitial),
              Units("Interstitial", {Tier::HIGH, Tier::MEDIUM, Tier::ALL, Tier::ALL}));
}

TEST_F(AdsManagerLoadTest, RewardedFallFromHighToMediumSticksForLaterRequests) {
    ExpectError("Rewarded_Called");
    // Only the HIGH unit is rejected here; formatAnswers, used in other tests, rejects a whole
    // format.
    sim().plan.unitAnswers[Unit("Rewarded", Tier::HIGH)] = AdAnswer::NoFill();
    AdsManagerWrapper* manager = StartedManager();
    EXPECT_EQ(manager->_RewardedPeriority, Tier::MEDIUM);
    EXPECT_EQ(CountLog("Admob: Rewarded ad failed HIGH to load an ad with error : Code: 3"), 1);
    EXPECT_EQ(CountLog("Admob: Rewarded ad MEDIUM loaded Successfully with response : { "), 1);

    for (int show = 0; show < 2; ++show) {
        manager->ShowRewardedVideo();
        // Long enough for the ad to close and its reload to answer, so the next show finds an ad.
        StepSeconds(3);
    }
    // Two requests from the start, HIGH and then MEDIUM, and one reload for each of the two shows.
    EXPECT_EQ(sim().LoadRequests(AdFormat::Rewarded),
              Units("Rewarded", {Tier::HIGH, Tier::MEDIUM, Tier::MEDIUM, Tier::MEDIUM}));
    EXPECT_EQ(sim().Count(AdFormat::Rewarded, "closed"), 2) << "both shows found an ad ready";
    EXPECT_EQ(CountLog("Admob: Rewarded ad full screen content opened."), 2);
    EXPECT_EQ(CountLog("Admob: Rewarded ad full screen content closed."), 2);
    EXPECT_EQ(manager->_RewardedPeriority, Tier::MEDIUM);
}

TEST_F(AdsManagerLoadTest, RejectedBannerFallsToAllAndThenLeavesNoBanner) {
    struct Case {
        const char* name;
        Tier start;
        std::vector<Tier> loads;
    };
    const Case cases[] = {
        {"from HIGH", Tier::HIGH, {Tier::HIGH, Tier::MEDIUM, Tier::ALL}},
        {"at ALL", Tier::ALL, {Tier::ALL}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Both resets are needed: the class state is static and would outlive the engine of the
        // previous case.
        RestartEngine();
        AdsManagerWrapper::ResetClassState();
        sim().plan.formatAnswers[AdFormat::Banner] = AdAnswer::NoFill();
        AdsManagerWrapper* manager = StartedManager();
        // The banner request begins at the tier in this field; from ALL there is nowhere lower to
        // fall, so a single request is made.
        manager->_BannerPriority = c.start;
        // Of these arguments only the position counts: the views checked below are
        // MediumRectangle, not Banner.
        manager->ShowRectBanner(AdSize::Banner, AdPosition::BottomLeft);
        StepFrames(6);

        EXPECT_EQ(sim().LoadRequests(AdFormat::Banner), Units("Banner", c.loads));
        EXPECT_EQ(CountLog("Admob: Banner view ALL failed to load an ad with error : "), 1);
        EXPECT_EQ(LastLine(), "Admob: Not At All Banner view ALL load");
        for (const BannerOnScreen& banner : sim().Banners()) {
            EXPECT_FALSE(banner.shown);
            // The fall-back keeps the size and place of the request.
            EXPECT_EQ(banner.size, AdSize::MediumRectangle);
            EXPECT_EQ(banner.position, AdPosition::BottomLeft);
        }
        EXPECT_LE(sim().Banners().size(), 1u) << "each fall destroys the view it replaces";
    }
}

TEST_F(AdsManagerLoadTest, SecondInitializeBeforeTheAnswerDoesNothing) {
    // Holds the SDK's answer back for six frames, so that the repeated calls come while it is
    // still awaited.
    sim().plan.initialization.frames = 6;
    AdsManagerWrapper* manager = MakeManager();
    manager->InitializeAdSdk();
    manager->InitializeAdSdk();
    // The flag is an optional with three states: false while the answer is awaited, when another
    // call does nothing; true once it has arrived; and no value after a failure, which lets the
    // next call start over.
    EXPECT_EQ(AdsManagerWrapper::_isInitialized, false);
    StepFrames(12);  // consent completes meanwhile and calls it a third time

    EXPECT_EQ(sim().InitializeCalls(), 1);
    EXPECT_EQ(CountLog("Google Mobile Ads Initializing."), 1);
    EXPECT_TRUE(LogContains("Adapter SimulatedAdapter is Ready"));
    EXPECT_EQ(CountLog("Google Mobile Ads initialization complete."), 1);
    EXPECT_EQ(AdsManagerWrapper::_isInitialized, true);
    EXPECT_EQ(sim().LoadRequests(AdFormat::Interstitial), Units("Interstitial", {Tier::HIGH}));
    EXPECT_EQ(sim().LoadRequests(AdFormat::Rewarded), Units("Rewarded", {Tier::HIGH}));
    // Initialization loads only interstitial and rewarded ads; banner and app-open wait for a
    // request of their own.
    EXPECT_TRUE(sim().LoadRequests(AdFormat::Banner).empty());
    EXPECT_TRUE(sim().LoadRequests(AdFormat::AppOpen).empty());
}

TEST_F(AdsManagerLoadTest, FailedInitializationIsLoggedAndTheNextCallStartsOver) {
    ExpectError("Google Mobile Ads initialization failed.");
    sim().plan.initialization.fails = true;
    AdsManagerWrapper* manager = MakeManager();
    StepFrames(8);
    EXPECT_EQ(sim().InitializeCalls(), 1);
    EXPECT_FALSE(AdsManagerWrapper::_isInitialized.has_value());
    EXPECT_TRUE(sim().LoadRequests(AdFormat::Interstitial).empty()) << "nothing loads before";

    sim().plan.initialization.fails = false;
    manager->InitializeAdSdk();
    StepFrames(3);
    EXPECT_EQ(sim().InitializeCalls(), 2);
    EXPECT_EQ(AdsManagerWrapper::_isInitialized, true);
    EXPECT_EQ(sim().LoadRequests(AdFormat::Interstitial), Units("Interstitial", {Tier::HIGH}));
    EXPECT_EQ(sim().LoadRequests(AdFormat::Rewarded), Units("Rewarded", {Tier::HIGH}));
}

TEST_F(AdsManagerLoadTest, UnitChoiceByFormatNameAndTier) {
    struct Case {
        Tier tier;
        std::string format;
        std::string id;
        std::string line;
    };
    // The format name is matched with its case, so interstitial finds no unit, and neither do the
    // tier values 3 and -1, which are none of the three tiers. The log line goes out even then.
    const Case cases[] = {
        {Tier::MEDIUM, "Banner", "Banner/MEDIUM", "Admob: Banner Id :Banner/MEDIUM"},
        {Tier::ALL, "AppOpen", "AppOpen/ALL", "Admob: AppOpen Id :AppOpen/ALL"},
        {Tier::HIGH, "Rewarded", "Rewarded/HIGH", "Admob: Rewarded Id :Rewarded/HIGH"},
        {Tier::HIGH, "Video", "", "Admob: Video Id :"},
        {Tier::HIGH, "interstitial", "", "Admob: interstitial Id :"},
        {Tier::HIGH, "", "", "Admob:  Id :"},
        {static_cast<Tier>(3), "Interstitial", "", "Admob: Interstitial Id :"},
        {static_cast<Tier>(-1), "Banner", "", "Admob: Banner Id :"},
    };
    // No frame is run: choosing an id needs only the unit fields that MakeManager fills.
    AdsManagerWrapper* manager = MakeManager();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        EXPECT_EQ(manager->GetAdUnitwithECPM(c.tier, c.format), c.id);
        EXPECT_EQ(LastLine(), c.line);
    }
}

TEST_F(AdsManagerLoadTest, UnknownUnitIdIsPassedOnAndTheSdkErrorDrivesTheChain) {
    AdsManagerWrapper* manager = StartedManager();
    // The manager hands the blanked id to the SDK, whose Code 1 error moves the request on to ALL
    // just as a missing fill would.
    manager->intertitialIdMed = "";
    manager->LoadInterstitialAds(Tier::MEDIUM);
    StepFrames(3);
    EXPECT_EQ(CountLog("Admob: Interstitial ad MEDIUM failed to load an ad with error : Code: 1, "
                       "Message: Invalid request: the ad unit id is empty."),
              1);
    EXPECT_EQ(manager->_IntertitialPeriority, Tier::ALL);
    EXPECT_TRUE(manager->_interstitialAd);
}

// An app-open load error falls to the next tier, as the other full-screen formats do.
TEST_F(AdsManagerLoadTest, AppOpenFallsThroughErrorAndEmptyAnswer) {
    AdsManagerWrapper* manager = StartedManager();
    sim().QueueAnswer(Unit("AppOpen", Tier::HIGH), AdAnswer::NoFill());
    // An answer with neither ad nor error counts as a failure too, and is logged with its own
    // wording.
    sim().QueueAnswer(Unit("AppOpen", Tier::MEDIUM), AdAnswer::Null());
    manager->LoadAppOpen(Tier::HIGH);
    StepFrames(5);

    EXPECT_EQ(sim().LoadRequests(AdFormat::AppOpen),
              Units("AppOpen", {Tier::HIGH, Tier::MEDIUM, Tier::ALL}));
    EXPECT_TRUE(LogContains(
        "Admob: AppOpen ad HIGH failed to load an ad with error : Code: 3, Message: No fill."));
    EXPECT_EQ(CountLog("Admob: AppOpen ad failed to load MEDIUM with response : "), 1);
    EXPECT_EQ(CountLog("Admob: App open ad loaded with response : { "), 1);
    EXPECT_EQ(manager->_AppOpenPriority, Tier::ALL);
    ASSERT_TRUE(manager->_appOpenAd);
}

// The show reloads at once, so when the shown app-open ad fails to open there is no
// stored ad to describe; the line goes out without a response.
TEST_F(AdsManagerLoadTest, AppOpenShowReloadsAndAFailedOpenFallsBack) {
    AdsManagerWrapper* manager = StartedManager();
    manager->ShowAppOpenAd();
    EXPECT_EQ(LastLine(), "Admob: App open ad is not ready yet.");
    // Unlike the interstitial, an app-open show with no ad stored does not request one.
    EXPECT_TRUE(sim().LoadRequests(AdFormat::AppOpen).empty());

    manager->LoadAppOpen(Tier::HIGH);
    StepFrames(2);
    sim().QueueShowOutcome(AdFormat::AppOpen, ShowOutcome::FailToOpen);
    // Queued after the first load has answered, so it applies to the reload, and slow enough that
    // the slot is still empty when the failed opening is reported.
    sim().QueueAnswer(Unit("AppOpen", Tier::HIGH), AdAnswer::Fill(3));
    manager->ShowAppOpenAd();
    EXPECT_TRUE(LogContains("Admob: App open ad is showing."));
    StepFrames(1);
    EXPECT_THAT(LogLinesWith("Admob: AppOpen view loaded"),
                ElementsAre("Admob: AppOpen view loaded HIGH an ad with response : "));
    StepFrames(4);
    // The explicit load, the show's reload and the fall-back from the failed opening, in that
    // order.
    EXPECT_EQ(sim().LoadRequests(AdFormat::AppOpen),
              Units("AppOpen", {Tier::HIGH, Tier::HIGH, Tier::MEDIUM}));
    EXPECT_EQ(manager->_AppOpenPriority, Tier::MEDIUM);
}
