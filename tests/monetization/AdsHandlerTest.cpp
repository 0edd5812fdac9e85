/*
 * Tests AdsHandler against the simulated ad network: once frames run it initializes with no
 * consent step, requests all four ad formats and places its banner at bannerPosition. MakeHandler
 * sets the unit ids and the position before the first frame, so they are in place when the handler
 * starts.
 */
#include <gtest/gtest.h>

#include "AdsManagerFixture.h"

class AdsHandlerTest : public AdsManagerFixture {
protected:
    AdsHandler* MakeHandler(AdPosition position) {
        auto* handler = Make("AdsHandler")->AddComponent<AdsHandler>();
        SetUnits(*handler);
        handler->bannerPosition = position;
        return handler;
    }
};

TEST_F(AdsHandlerTest, StartsWithoutConsentAndLoadsAllFourFormatsAtHigh) {
    // Rejects only the HIGH banner, so the banner alone takes a second request, at MEDIUM, while
    // the other three formats stop at HIGH.
    sim().plan.unitAnswers[Unit("Banner", Tier::HIGH)] = AdAnswer::NoFill();
    AdsHandler* handler = MakeHandler(AdPosition::BottomRight);
    StepFrames(6);

    EXPECT_EQ(sim().ConsentUpdates(), 0);
    EXPECT_EQ(sim().InitializeCalls(), 1);
    EXPECT_EQ(sim().LoadRequests(AdFormat::AppOpen), Units("AppOpen", {Tier::HIGH}));
    EXPECT_EQ(sim().LoadRequests(AdFormat::Interstitial), Units("Interstitial", {Tier::HIGH}));
    EXPECT_EQ(sim().LoadRequests(AdFormat::Rewarded), Units("Rewarded", {Tier::HIGH}));
    EXPECT_EQ(sim().LoadRequests(AdFormat::Banner), Units("Banner", {Tier::HIGH, Tier::MEDIUM}));
    ASSERT_TRUE(sim().CurrentBanner());
    EXPECT_EQ(sim().CurrentBanner()->size, AdSize::MediumRectangle);
    EXPECT_EQ(sim().CurrentBanner()->position, AdPosition::BottomRight);

    handler->HideBannerAds();
    EXPECT_FALSE(sim().CurrentBanner()->shown);
    handler->ShowBanner();
    EXPECT_TRUE(sim().CurrentBanner()->shown);
    EXPECT_EQ(sim().LoadRequests(AdFormat::Banner).size(), 2u) << "ShowBanner only shows";
}

TEST_F(AdsHandlerTest, RewardedShowOnlyLogsTheReward) {
    AdsHandler* handler = MakeHandler(AdPosition::Top);
    StepFrames(4);
    handler->ShowRewardedAds();
    StepSeconds(2.5f);
    EXPECT_EQ(sim().Count(AdFormat::Rewarded, "reward"), 1);
    EXPECT_THAT(LogLinesWith("Rewarded"),
                testing::IsSupersetOf(
                    {"Admob: Rewarded ad is showing.", "Wow Rewarded to player successfully!"}));
    // The show of AdsManagerWrapper logs this line; the handler's does not.
    EXPECT_FALSE(LogContains("Rewarded_Called"));
    // The second request is the reload that goes with the show.
    EXPECT_EQ(sim().LoadRequests(AdFormat::Rewarded), Units("Rewarded", {Tier::HIGH, Tier::HIGH}));
}
