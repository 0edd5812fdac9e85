/*
 * Follows full-screen ads from show to close on the simulated network: opening, running for their
 * length in real time, paying a reward, closing or being refused. A test loads an ad, subscribes
 * to its events, calls Show and steps frames or seconds, then compares the journal, whose order
 * matters. Show itself raises no event; results arrive in later frames. The simulation holds one
 * ad on screen at a time, so a test that shows several lets each finish before the next, unless
 * the clash is what it checks.
 */
#include <gtest/gtest.h>

#include "AdsFixture.h"
#include "platform/services/InterstitialAd.h"
#include "platform/services/RewardedAd.h"

class AdsShowTest : public AdsFixture {
protected:
    // Loads an ad and steps one frame to receive it. The callback writes to a local by reference,
    // so the planned answer must arrive within that frame; a longer delay would also return null.
    template <class Ad>
    std::shared_ptr<Ad> LoadedAd(const std::string& unit) {
        std::shared_ptr<Ad> loaded;
        Ad::Load(unit, AdRequest{}, [&](std::shared_ptr<Ad> ad, auto) { loaded = ad; });
        StepFrames(1);
        EXPECT_TRUE(loaded);
        return loaded;
    }

    // Subscribes to the ad's events, writing them into `journal`.
    void Watch(FullScreenAd& ad, std::vector<std::string>& journal) {
        // The handlers keep a reference to the caller's journal, so that vector has to outlive the
        // last event the ad raises.
        ad.onAdFullScreenContentOpened += [&journal] { journal.push_back("opened"); };
        ad.onAdFullScreenContentClosed += [&journal] { journal.push_back("closed"); };
        ad.onAdFullScreenContentFailed +=
            [&journal](const AdError& e) { journal.push_back("failed: " + e.GetMessage()); };
    }
};

struct RewardCase {
    const char* name;
    ShowOutcome outcome;
    bool rewarded;
    float closesAfter;  // seconds of real time
};

TEST_F(AdsShowTest, RewardedPaysOnlyWhenWatchedToTheEnd) {
    const RewardCase cases[] = {
        {"watched", ShowOutcome::Watched, true, 2.0f},
        {"closed early", ShowOutcome::ClosedEarly, false, 1.0f},
    };
    // The plan's reward is what the show callback receives, so type and amount are checked against
    // these values.
    sim().plan.reward = Reward{"coins", 500};
    for (const RewardCase& c : cases) {
        SCOPED_TRACE(c.name);
        sim().QueueShowOutcome(AdFormat::Rewarded, c.outcome);
        auto ad = LoadedAd<RewardedAd>("rewarded-high");
        std::vector<std::string> journal;
        Watch(*ad, journal);
        std::vector<Reward> rewards;
        Arrival rewardArrival;
        ad->Show([&](const Reward& r) {
            rewards.push_back(r);
            rewardArrival = Stamp();
            journal.push_back("reward");
        });
        EXPECT_TRUE(journal.empty()) << "nothing inside the show call";
        StepFrames(1);
        EXPECT_EQ(journal, (std::vector<std::string>{"opened"}));
        // One frame has passed already, so this stops one frame short of the end: for "watched",
        // 2.0 seconds less one frame. The two frames stepped next go past the end, with one to
        // spare for rounding.
        StepSeconds(c.closesAfter - 2 * kFrame);
        EXPECT_TRUE(sim().CurrentFullScreen()) << "still on screen just before its end";
        StepFrames(2);
        EXPECT_FALSE(sim().CurrentFullScreen());
        if (c.rewarded) {
            // The reward comes before the close event, so a close handler can already count on it.
            EXPECT_EQ(journal, (std::vector<std::string>{"opened", "reward", "closed"}));
            ASSERT_EQ(rewards.size(), 1u);
            EXPECT_EQ(rewards[0].type, "coins");
            EXPECT_EQ(rewards[0].amount, 500);
            EXPECT_TRUE(rewardArrival.beforeUpdate && rewardArrival.onGameThread);
        } else {
            EXPECT_EQ(journal, (std::vector<std::string>{"opened", "closed"}));
            EXPECT_TRUE(rewards.empty());
        }
    }
    // Counted over both cases: the watched ad adds one, the early close none.
    EXPECT_EQ(sim().Count(AdFormat::Rewarded, "reward"), 1);
}

TEST_F(AdsShowTest, FullScreenAdClosesItselfAfterItsLength) {
    sim().plan.fullScreenSeconds = 3;
    auto ad = LoadedAd<InterstitialAd>("inter");
    std::vector<std::string> journal;
    Watch(*ad, journal);
    ad->Show();
    EXPECT_FALSE(ad->CanShowAd()) << "an ad shows once";
    auto screen = sim().CurrentFullScreen();
    ASSERT_TRUE(screen);
    EXPECT_EQ(screen->format, AdFormat::Interstitial);
    EXPECT_EQ(screen->unit, "inter");
    EXPECT_NEAR(screen->remainingSeconds, 3.0, 1e-6);

    // Half of the 3 seconds leaves 1.5. The tolerance is wider than before the first frame because
    // the time is now a sum of many small steps.
    StepSeconds(1.5f);
    ASSERT_TRUE(sim().CurrentFullScreen());
    EXPECT_NEAR(sim().CurrentFullScreen()->remainingSeconds, 1.5, 1e-3);
    EXPECT_EQ(journal, (std::vector<std::string>{"opened"}));

    // Real time goes on while the game is frozen behind the ad.
    Time::SetTimeScale(0);
    StepSeconds(1.45f);
    EXPECT_TRUE(sim().CurrentFullScreen());
    // 1.5 and 1.45 made 2.95 seconds, just short of 3; this step brings it to 3.05 and closes the
    // ad. Counted in scaled time, it would have stayed at 1.5.
    StepSeconds(0.1f);
    EXPECT_EQ(journal, (std::vector<std::string>{"opened", "closed"}));
    EXPECT_FALSE(sim().CurrentFullScreen());
}

TEST_F(AdsShowTest, CloseNowEndsTheAdAtTheNextFrameAsPlannedOrAsTold) {
    auto ad = LoadedAd<RewardedAd>("r1");
    int rewards = 0;
    ad->Show([&](const Reward&) { ++rewards; });
    StepFrames(1);
    // Without an argument the planned outcome stands, so the ad pays; an explicit outcome, as for
    // the second ad below, replaces it and the total stays at 1.
    sim().CloseNow();
    EXPECT_TRUE(sim().CurrentFullScreen()) << "closing waits for frame step 2";
    StepFrames(1);
    EXPECT_FALSE(sim().CurrentFullScreen());
    EXPECT_EQ(rewards, 1) << "planned as watched, so it pays";

    auto second = LoadedAd<RewardedAd>("r2");
    second->Show([&](const Reward&) { ++rewards; });
    StepFrames(1);
    sim().CloseNow(ShowOutcome::ClosedEarly);  // the player taps close
    StepFrames(1);
    EXPECT_FALSE(sim().CurrentFullScreen());
    EXPECT_EQ(rewards, 1);
}

// The ad manager reloads right after a show, destroying the ad it just showed and dropping
// its last reference: the show still finishes and pays.
TEST_F(AdsShowTest, DestroyingTheShownAdKeepsItsEventsAndReward) {
    auto ad = LoadedAd<RewardedAd>("r");
    std::vector<std::string> journal;
    Watch(*ad, journal);
    ad->Show([&](const Reward&) { journal.push_back("reward"); });
    ad->Destroy();
    ad.reset();
    // Just past the 2 seconds that a watched ad lasts under the default plan.
    StepSeconds(2.1f);
    EXPECT_EQ(journal, (std::vector<std::string>{"opened", "reward", "closed"}));
}

struct RefusedShowCase {
    const char* name;
    // Puts a freshly loaded ad into the state in which its next Show must be refused.
    std::function<void(SimulatedAdNetwork&, InterstitialAd&)> prepare;
    const char* message;
};

TEST_F(AdsShowTest, RefusedShowsRaiseFailedToOpenNextFrame) {
    const RefusedShowCase cases[] = {
        {"planned failure",
         [](SimulatedAdNetwork& sim, InterstitialAd&) {
             sim.QueueShowOutcome(AdFormat::Interstitial, ShowOutcome::FailToOpen);
         },
         "The ad failed to show."},
        {"destroyed", [](SimulatedAdNetwork&, InterstitialAd& ad) { ad.Destroy(); },
         "The ad was destroyed."},
        {"already shown",
         [](SimulatedAdNetwork& sim, InterstitialAd& ad) {
             ad.Show();
             sim.CloseNow();
         },
         "The ad has already been shown."},
    };
    for (const RefusedShowCase& c : cases) {
        SCOPED_TRACE(c.name);
        auto ad = LoadedAd<InterstitialAd>("inter");
        c.prepare(sim(), *ad);
        // Lets the preparation play out before Watch subscribes. In the "already shown" case the
        // first show opens and closes here, so its events stay out of the journal and the screen
        // is free for the second attempt.
        StepFrames(1);
        std::vector<std::string> journal;
        Watch(*ad, journal);
        ad->Show();
        EXPECT_TRUE(journal.empty());
        StepFrames(1);
        EXPECT_EQ(journal, (std::vector<std::string>{std::string("failed: ") + c.message}));
        EXPECT_FALSE(sim().CurrentFullScreen());
    }
}

TEST_F(AdsShowTest, ASecondAdCannotOpenOverTheFirst) {
    auto first = LoadedAd<InterstitialAd>("a");
    auto second = LoadedAd<RewardedAd>("b");
    std::vector<std::string> journal;
    Watch(*second, journal);
    // The first ad takes the screen within its Show call, so a second Show in the same frame is
    // already refused. The error goes to the second ad's own handlers, and "a" stays on screen.
    first->Show();
    second->Show([](const Reward&) {});
    StepFrames(1);
    EXPECT_EQ(journal, (std::vector<std::string>{"failed: Another full-screen ad is showing."}));
    EXPECT_EQ(sim().CurrentFullScreen()->unit, "a");
}

TEST_F(AdsShowTest, ThrowingHandlerIsLoggedAndTheOthersRun) {
    ExpectError("Ad event handler: stale reference");
    auto ad = LoadedAd<InterstitialAd>("i");
    bool second = false;
    // The throwing handler is subscribed first, so the flag set by the next one proves that the
    // exception was caught per handler and did not end the event.
    ad->onAdFullScreenContentOpened += [] { throw std::runtime_error("stale reference"); };
    ad->onAdFullScreenContentOpened += [&] { second = true; };
    ad->Show();
    StepFrames(1);
    EXPECT_TRUE(second);
}
