/*
 * Runs banner views against the simulated ad network and checks what the player would see and
 * which events the game receives. A test plans or queues an answer, creates a view, and steps
 * frames, because load results and tap events arrive during later frames and not inside the call.
 * Events collect in the shared journal, while the simulation's banner list tells what is on
 * screen.
 */
#include <gtest/gtest.h>

#include "AdsFixture.h"
#include "platform/services/BannerView.h"

class AdsBannerTest : public AdsFixture {
protected:
    // Creates and loads a banner whose events go into `journal`.
    std::shared_ptr<BannerView> Banner(const std::string& unit, AdSize size, AdPosition position) {
        // Handlers go on before LoadAd so that no result can be missed. They capture the fixture,
        // whose journal outlives the frames a test steps.
        auto banner = BannerView::Create(unit, size, position);
        banner->onBannerAdLoaded += [this] { journal.push_back("loaded"); };
        banner->onBannerAdLoadFailed +=
            [this](const LoadAdError& e) { journal.push_back("failed: " + e.ToString()); };
        banner->LoadAd(AdRequest{});
        return banner;
    }
    std::vector<std::string> journal;
};

TEST_F(AdsBannerTest, LoadedBannerShowsItselfWhereAsked) {
    // Fill(2) answers in the second frame after the request: the first step leaves the journal
    // empty and the next one adds "loaded".
    sim().plan.formatAnswers[AdFormat::Banner] = AdAnswer::Fill(2);
    auto banner = Banner("banner-high", AdSize::Banner, AdPosition::Top);
    ASSERT_TRUE(sim().CurrentBanner());
    EXPECT_FALSE(sim().CurrentBanner()->shown) << "not on screen before it loaded";
    StepFrames(1);
    EXPECT_TRUE(journal.empty());
    StepFrames(1);
    EXPECT_EQ(journal, (std::vector<std::string>{"loaded"}));
    auto screen = sim().CurrentBanner();
    ASSERT_TRUE(screen);
    EXPECT_TRUE(screen->shown);
    EXPECT_EQ(screen->unit, "banner-high");
    EXPECT_EQ(screen->size, AdSize::Banner);
    // Compared as a number to pin the enum's value: Top is 0 here, and BottomLeft is 4 in the hide
    // test.
    EXPECT_EQ(static_cast<int>(screen->position), 0);
    EXPECT_TRUE(banner->GetResponseInfo());
}

TEST_F(AdsBannerTest, FailedLoadRaisesLoadFailedAndShowsNothing) {
    sim().QueueAnswer("banner-med", AdAnswer::NoFill(1, "No fill.", 3));
    sim().QueueAnswer("banner-all", AdAnswer::Null());
    // The returned pointers are dropped at once, yet both failures still arrive, so a pending load
    // does not depend on the caller keeping its view.
    Banner("banner-med", AdSize::MediumRectangle, AdPosition::BottomLeft);
    Banner("banner-all", AdSize::MediumRectangle, AdPosition::BottomLeft);
    StepFrames(1);
    ASSERT_EQ(journal.size(), 2u);
    EXPECT_EQ(journal[0], "failed: Code: 3, Message: No fill.");
    // A null answer carries no error of its own, but the banner still raises a failure, so just
    // the prefix is compared.
    EXPECT_EQ(journal[1].rfind("failed: ", 0), 0u) << "a banner always reports an error";
    for (const BannerOnScreen& b : sim().Banners()) EXPECT_FALSE(b.shown);
}

TEST_F(AdsBannerTest, HideKeepsTheViewAndShowBringsItBack) {
    auto banner = Banner("b", AdSize::MediumRectangle, AdPosition::BottomLeft);
    banner->Hide();  // hidden before it loaded: stays hidden once loaded
    StepFrames(1);
    ASSERT_TRUE(sim().CurrentBanner());
    EXPECT_TRUE(sim().CurrentBanner()->loaded);
    EXPECT_FALSE(sim().CurrentBanner()->shown);
    banner->Show();
    EXPECT_TRUE(sim().CurrentBanner()->shown);
    EXPECT_EQ(static_cast<int>(sim().CurrentBanner()->position), 4);
    EXPECT_EQ(sim().CurrentBanner()->size, AdSize::MediumRectangle);
}

TEST_F(AdsBannerTest, DestroyedViewLeavesTheScreenAndRaisesNothingMore) {
    auto banner = Banner("b", AdSize::Banner, AdPosition::Top);
    banner->Destroy();
    // The default answer takes one frame in the other tests, so two frames would reveal a load
    // that outlived Destroy.
    StepFrames(2);
    EXPECT_TRUE(journal.empty());
    EXPECT_FALSE(sim().CurrentBanner());
    banner->Show();
    banner->LoadAd(AdRequest{});
    StepFrames(1);
    EXPECT_TRUE(journal.empty());
    EXPECT_TRUE(LogContains("LoadAd after Destroy is ignored"));
}

TEST_F(AdsBannerTest, NewestLiveViewIsTheCurrentOne) {
    auto top = Banner("top", AdSize::Banner, AdPosition::Top);
    StepFrames(1);
    top->Destroy();
    Banner("rect", AdSize::MediumRectangle, AdPosition::BottomLeft);
    StepFrames(1);
    // "top" left the list when destroyed, and "rect" stays in it although the test kept no pointer
    // to it.
    ASSERT_EQ(sim().Banners().size(), 1u);
    EXPECT_EQ(sim().CurrentBanner()->unit, "rect");
    EXPECT_EQ(sim().Count(AdFormat::Banner, "destroy"), 1);
    EXPECT_EQ(sim().Count(AdFormat::Banner, "loaded"), 2);
}

TEST_F(AdsBannerTest, UnknownPositionFallsBackToTopWithAWarning) {
    // Create alone is enough, since the position is checked before any load.
    auto banner = BannerView::Create("b", AdSize::Banner, static_cast<AdPosition>(9));
    EXPECT_EQ(banner->Position(), AdPosition::Top);
    EXPECT_TRUE(LogContains("position 9 is not a banner position"));
}

TEST_F(AdsBannerTest, TappingTheBannerOpensAndClosesItsFullScreenContent) {
    auto banner = Banner("b", AdSize::Banner, AdPosition::Top);
    banner->onAdFullScreenContentOpened += [this] { journal.push_back("opened"); };
    banner->onAdFullScreenContentClosed += [this] { journal.push_back("closed"); };
    StepFrames(1);
    sim().ClickBanner();
    StepFrames(1);
    EXPECT_EQ(journal, (std::vector<std::string>{"loaded", "opened"}));
    StepFrames(1);
    EXPECT_EQ(journal, (std::vector<std::string>{"loaded", "opened", "closed"}));
}
