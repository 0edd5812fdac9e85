/*
 * Checks what comes back from full-screen ad loads, from initialization and from the ad inspector
 * when the simulated network answers. Each test sets the plan, makes the request, then steps
 * frames until the callback has run and inspects what it stored. Results come frames later and
 * never inside the request, so the tests check both the value and the frame of arrival. Two things
 * may both be empty in a valid answer, which is why having been answered is tracked apart from the
 * answer itself.
 */
#include <gtest/gtest.h>

#include <optional>

#include "AdsFixture.h"
#include "platform/services/AppOpenAd.h"
#include "platform/services/InterstitialAd.h"
#include "platform/services/MobileAds.h"
#include "platform/services/RewardedAd.h"

namespace {

// What one full-screen load answered, whatever the format.
struct LoadResult {
    // Needed as its own flag because a null answer leaves both `ad` and `error` empty, which would
    // otherwise look the same as no answer yet.
    bool answered = false;
    std::shared_ptr<FullScreenAd> ad;
    std::optional<LoadAdError> error;
    Arrival arrival;
};

}  // namespace

class AdsLoadTest : public AdsFixture {
protected:
    // Starts a load of the given format and returns at once with a result that is filled in later.
    // The callback shares ownership of that result, so it may run after this method has returned,
    // even if the test dropped its pointer. The generic lambdas let the three ad types feed one
    // recorder through their common FullScreenAd base, and the stamp is taken inside the callback
    // to catch its real frame and thread.
    std::shared_ptr<LoadResult> Load(AdFormat format, const std::string& unit) {
        auto result = std::make_shared<LoadResult>();
        auto record = [this, result](std::shared_ptr<FullScreenAd> ad,
                                     std::optional<LoadAdError> e) {
            *result = {true, std::move(ad), std::move(e), Stamp()};
        };
        // Any format other than interstitial or rewarded goes to the app open branch, so a new
        // format needs a branch of its own here.
        AdRequest request;
        if (format == AdFormat::Interstitial)
            InterstitialAd::Load(unit, request, [record](auto ad, auto e) { record(ad, e); });
        else if (format == AdFormat::Rewarded)
            RewardedAd::Load(unit, request, [record](auto ad, auto e) { record(ad, e); });
        else
            AppOpenAd::Load(unit, request, [record](auto ad, auto e) { record(ad, e); });
        return result;
    }
};

struct AnswerCase {
    const char* name;
    AdAnswer answer;
};

// Crosses three formats with five answers. The standing format answer is overwritten in each
// round, so no round inherits the plan of the one before.
TEST_F(AdsLoadTest, EachFormatGetsThePlannedAnswerAfterItsFrames) {
    const AnswerCase answers[] = {
        {"fill next frame", AdAnswer::Fill(1)},
        {"fill after 3", AdAnswer::Fill(3)},
        {"no fill after 2", AdAnswer::NoFill(2, "No fill.", 3)},
        {"null after 4", AdAnswer::Null(4)},
        {"zero frames still waits one", AdAnswer::Fill(0)},
    };
    for (AdFormat format : {AdFormat::Interstitial, AdFormat::Rewarded, AdFormat::AppOpen}) {
        for (const AnswerCase& c : answers) {
            SCOPED_TRACE(std::string(AdFormatName(format)) + ": " + c.name);
            sim().plan.formatAnswers[format] = c.answer;
            int requestedIn = Time::frameCount();
            auto result = Load(format, "unit-x");
            EXPECT_FALSE(result->answered) << "never inside the load call";
            // A planned delay of 0 still costs one frame. Fill(3) steps two frames, finds nothing,
            // then steps one more and expects arrival at the request frame plus 3; Fill(0) steps
            // none and then one.
            int frames = std::max(1, c.answer.frames);
            StepFrames(frames - 1);
            EXPECT_FALSE(result->answered);
            StepFrames(1);
            ASSERT_TRUE(result->answered);
            EXPECT_EQ(result->arrival.frame, requestedIn + frames);
            EXPECT_TRUE(result->arrival.onGameThread);
            EXPECT_TRUE(result->arrival.beforeUpdate) << "delivered in frame step 2";
            // The three outcomes are told apart by which side is set: an ad alone, an error alone,
            // or neither.
            switch (c.answer.kind) {
                case AdAnswer::Kind::Fill:
                    ASSERT_TRUE(result->ad);
                    EXPECT_FALSE(result->error);
                    EXPECT_EQ(result->ad->Format(), format);
                    EXPECT_EQ(result->ad->AdUnitId(), "unit-x");
                    EXPECT_TRUE(result->ad->CanShowAd());
                    ASSERT_TRUE(result->ad->GetResponseInfo());
                    EXPECT_NE(result->ad->GetResponseInfo()->ToString().find("sim-response-"),
                              std::string::npos);
                    break;
                case AdAnswer::Kind::NoFill:
                    EXPECT_FALSE(result->ad);
                    ASSERT_TRUE(result->error);
                    EXPECT_EQ(result->error->GetCode(), 3);
                    EXPECT_EQ(result->error->ToString(), "Code: 3, Message: No fill.");
                    break;
                case AdAnswer::Kind::Null:
                    EXPECT_FALSE(result->ad);
                    EXPECT_FALSE(result->error);
                    break;
            }
        }
    }
}

// The order of the loads matters, because a queued answer is used up by the first load that
// matches it. If "inter-med" were requested before "inter-high", it would take the queued fill and
// leave the standing no fill to the other.
TEST_F(AdsLoadTest, UnitRuleBeatsFormatRuleAndQueuedAnswersGoFirstOnce) {
    sim().plan.formatAnswers[AdFormat::Interstitial] = AdAnswer::NoFill();
    sim().plan.unitAnswers["inter-all"] = AdAnswer::Fill();
    sim().QueueAnswer("inter-all", AdAnswer::Null());
    sim().QueueAnswer(AdFormat::Interstitial, AdAnswer::Fill());

    auto high = Load(AdFormat::Interstitial, "inter-high");  // queued format answer: fill
    auto med = Load(AdFormat::Interstitial, "inter-med");    // standing format answer: no fill
    auto all1 = Load(AdFormat::Interstitial, "inter-all");   // queued unit answer: null
    auto all2 = Load(AdFormat::Interstitial, "inter-all");   // standing unit answer: fill
    auto reward = Load(AdFormat::Rewarded, "rewarded");      // default: fill
    StepFrames(1);
    EXPECT_TRUE(high->ad);
    EXPECT_TRUE(med->error);
    EXPECT_FALSE(all1->ad || all1->error);
    EXPECT_TRUE(all2->ad);
    EXPECT_TRUE(reward->ad);
    // Requests are listed per format in call order with repeats kept, so "inter-all" appears twice
    // and the rewarded unit is absent.
    EXPECT_EQ(sim().LoadRequests(AdFormat::Interstitial),
              (std::vector<std::string>{"inter-high", "inter-med", "inter-all", "inter-all"}));
}

TEST_F(AdsLoadTest, EmptyUnitIdIsAClearLoadError) {
    // With a fill as the default answer, the error can come from nothing but the empty id.
    sim().plan.defaultAnswer = AdAnswer::Fill();
    auto result = Load(AdFormat::Rewarded, "");
    StepFrames(1);
    ASSERT_TRUE(result->error);
    EXPECT_NE(result->error->GetMessage().find("ad unit id is empty"), std::string::npos);
}

TEST_F(AdsLoadTest, LoadAnswersAreRecorded) {
    sim().QueueAnswer("a", AdAnswer::NoFill());
    sim().QueueAnswer("b", AdAnswer::Null());
    Load(AdFormat::Interstitial, "a");
    Load(AdFormat::Interstitial, "b");
    Load(AdFormat::Interstitial, "c");
    StepFrames(1);
    std::vector<std::string> actions;
    for (const AdEventRecord& e : sim().Events()) actions.push_back(e.unit + " " + e.action);
    // The three requests are recorded first, then the answers in request order, so index 3 is the
    // failure of "a". A null answer gets its own action, distinct from a failure.
    EXPECT_EQ(actions, (std::vector<std::string>{"a load", "b load", "c load", "a failed", "b null",
                                                 "c loaded"}));
    EXPECT_EQ(sim().Events()[3].detail, "Code: 3, Message: No fill.");
}

TEST_F(AdsLoadTest, InitializeReportsAdaptersOrNothing) {
    MobileAds::SetiOSAppPauseOnBackground(true);
    MobileAds::SetRaiseAdEventsOnMainThread(true);
    EXPECT_TRUE(sim().iOSAppPauseOnBackground());
    EXPECT_TRUE(sim().RaisesAdEventsOnMainThread());

    sim().plan.initialization.adapters = {{"A", AdapterState::Ready},
                                          {"B", AdapterState::NotReady}};
    sim().plan.initialization.frames = 3;
    // The outer optional tells whether the callback ran, the inner one whether it brought a
    // status. A single level could not tell a failed initialization from one still pending.
    std::optional<std::optional<InitializationStatus>> got;
    Arrival arrival;
    MobileAds::Initialize([&](std::optional<InitializationStatus> status) {
        got = std::move(status);
        arrival = Stamp();
    });
    // With a delay of 3 frames, two steps must bring nothing and the third must deliver.
    StepFrames(2);
    EXPECT_FALSE(got);
    StepFrames(1);
    ASSERT_TRUE(got && *got);
    EXPECT_TRUE(arrival.beforeUpdate);
    const auto& adapters = (*got)->GetAdapterStatusMap();
    ASSERT_EQ(adapters.size(), 2u);
    EXPECT_STREQ(AdapterStateName(adapters.at("A").initializationState), "Ready");
    EXPECT_STREQ(AdapterStateName(adapters.at("B").initializationState), "NotReady");
    EXPECT_TRUE(sim().Initialized());

    // Replacing the whole plan also drops the adapters and the 3-frame delay, so the failing call
    // answers after a single step.
    sim().plan.initialization = {};
    sim().plan.initialization.fails = true;
    // Cleared so that the status left by the first call cannot pass for an answer to the second.
    got.reset();
    MobileAds::Initialize(
        [&](std::optional<InitializationStatus> status) { got = std::move(status); });
    StepFrames(1);
    ASSERT_TRUE(got);
    EXPECT_FALSE(*got) << "a failed initialization reports no status";
    EXPECT_EQ(sim().InitializeCalls(), 2);
}

TEST_F(AdsLoadTest, AdInspectorReportsItsErrorOrNothing) {
    // Nested as for initialization: outer for having been called, inner for the error, which stays
    // empty when the inspector worked.
    std::optional<std::optional<AdError>> got;
    MobileAds::OpenAdInspector([&](std::optional<AdError> e) { got = e; });
    EXPECT_FALSE(got);
    StepFrames(1);
    ASSERT_TRUE(got);
    EXPECT_FALSE(*got);

    sim().plan.adInspectorError = "Inspector unavailable";
    got.reset();
    MobileAds::OpenAdInspector([&](std::optional<AdError> e) { got = e; });
    StepFrames(1);
    ASSERT_TRUE(got && *got);
    EXPECT_EQ((*got)->GetMessage(), "Inspector unavailable");
    // An open that ended in an error counts too, hence 2.
    EXPECT_EQ(sim().AdInspectorOpens(), 2);
}
