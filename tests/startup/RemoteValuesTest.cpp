/*
 * Exercises the shared holder of remote settings: its one-time initialization, its table of
 * defaults, the log lines of a fetch and the activation of fetched values. Initialization
 * registers the defaults and requests a fetch, whose outcome arrives some frames later from the
 * simulated service. The holder outlives an engine, so it must be reset with each new one, or it
 * would still count as initialized and fetch nothing.
 */
#include <gtest/gtest.h>

#include "EngineFixture.h"
#include "platform/services/RemoteConfig.h"
#include "platform/services/RemoteConfigService.h"
#include "platform/services/SimulatedRemoteConfig.h"
#include "startup/RemoteValues.h"

using namespace std::chrono_literals;

class RemoteValuesTest : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        RemoteValues::Reset();
    }
    void TearDown() override {
        RemoteValues::Reset();
        EngineFixture::TearDown();
    }
    SimulatedRemoteConfig& sim() { return engine().Module<RemoteConfigService>().Simulation(); }
};

TEST_F(RemoteValuesTest, SecondIniliazeSetsNothingAndFetchesNothing) {
    // Taken first, so it is a lower bound for the ad time that initialization stores.
    const auto before = std::chrono::system_clock::now();
    RemoteValues::Instance().iniliaze();
    // Repeated once while the fetch is pending and, below, once after its outcome, since the guard
    // must hold in both states.
    RemoteValues::Instance().iniliaze();
    StepFrames(3);
    RemoteValues::Instance().iniliaze();
    StepFrames(3);

    EXPECT_TRUE(RemoteValues::Instance().is_initialized);
    // One request for three calls, carrying a span of 5 hours (18000 s).
    EXPECT_EQ(sim().FetchRequests(), (std::vector<std::chrono::seconds>{5h}));
    EXPECT_EQ(CountLog("RemoteConfig::Fetching data..."), 1);
    // No answer was set, and the simulation then ends the fetch with an error.
    EXPECT_EQ(CountLog("RemoteConfig::Fetch encountered an error."), 1);
    EXPECT_GE(RemoteValues::Time1ForAds, before);
}

TEST_F(RemoteValuesTest, DefaultsAreTheTwentySixKeysInOrder) {
    RemoteValues::Instance().iniliaze();
    const auto& defaults = RemoteValues::Instance().defaults;
    ASSERT_EQ(defaults.size(), 26u);
    EXPECT_EQ(defaults[0], (std::pair<std::string, ConfigSetting>{"AdDelay", std::int64_t{60}}));
    EXPECT_EQ(defaults[1], (std::pair<std::string, ConfigSetting>{"ShowBanner", std::int64_t{1}}));
    EXPECT_EQ(defaults[2], (std::pair<std::string, ConfigSetting>{"GameVersion", "6.2"}));
    for (int n = 1; n <= 23; ++n) {
        // LvlFlag n sits at index 2 + n, after the three general keys: LvlFlag1 at 3, LvlFlag23 at
        // 25, which makes 26 entries.
        EXPECT_EQ(defaults[2 + n].first, "LvlFlag" + std::to_string(n));
        EXPECT_EQ(defaults[2 + n].second, ConfigSetting{std::int64_t{0}});
    }
    EXPECT_EQ(sim().Defaults().size(), 26u);
    EXPECT_EQ(RemoteConfig::GetValue("GameVersion").StringValue(), "6.2");
    // The numbering runs from 1 to 23. The keys on either side have no default, so they report the
    // static source.
    EXPECT_EQ(RemoteConfig::GetValue("LvlFlag0").Source(), ConfigValueSource::Static);
    EXPECT_EQ(RemoteConfig::GetValue("LvlFlag24").Source(), ConfigValueSource::Static);
}

TEST_F(RemoteValuesTest, EachFetchOutcomeLogsItsTwoLines) {
    struct Case {
        const char* name;
        RemoteFetchAnswer answer;
        const char* taskLine;
        const char* statusLine;
    };
    const Case cases[] = {
        {"success", RemoteFetchAnswer::Success({{"AdDelay", std::int64_t{30}}}),
         "RemoteConfig::Fetch completed successfully!",
         "RemoteConfig::Remote data loaded and ready (last fetch time "},
        {"failure", RemoteFetchAnswer::Failure("server down"),
         "RemoteConfig::Fetch encountered an error.",
         "RemoteConfig::Fetch failed for unknown reason"},
        {"throttled", RemoteFetchAnswer::Throttled(600),
         "RemoteConfig::Fetch encountered an error.", "RemoteConfig::Fetch throttled until "},
        {"canceled", RemoteFetchAnswer::Canceled(), "RemoteConfig::Fetch canceled.",
         "RemoteConfig::Latest Fetch call still pending."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RestartEngine();
        // Without this the holder would stay initialized from the previous case and request no
        // fetch.
        RemoteValues::Reset();
        // The answer belongs to the current engine's simulation, so it is set after the restart
        // and before the fetch begins.
        sim().SetAnswer(c.answer);
        RemoteValues::Instance().iniliaze();
        EXPECT_FALSE(LogContains(c.taskLine)) << "the outcome arrives in a later frame";
        StepFrames(2);
        const auto& lines = engine().Logs().Lines();
        ASSERT_GE(lines.size(), 3u);
        // Counted from the end, because other lines may come before these three.
        EXPECT_EQ(lines[lines.size() - 3].text, "RemoteConfig::Fetching data...");
        EXPECT_EQ(lines[lines.size() - 2].text, c.taskLine);
        // A prefix test, as two of the status lines go on with a time that varies.
        EXPECT_EQ(lines.back().text.rfind(c.statusLine, 0), 0u) << lines.back().text;
    }
}

TEST_F(RemoteValuesTest, ASuccessfulFetchIsActivated) {
    sim().SetAnswer(RemoteFetchAnswer::Success({{"AdDelay", std::int64_t{30}}}));
    RemoteValues::Instance().iniliaze();
    // Until the outcome arrives, the default of 60 is what readers get.
    EXPECT_EQ(RemoteConfig::GetValue("AdDelay").LongValue(), 60);
    StepFrames(2);
    EXPECT_EQ(RemoteConfig::GetValue("AdDelay").LongValue(), 30);
    EXPECT_EQ(RemoteConfig::GetValue("AdDelay").Source(), ConfigValueSource::Remote);
    EXPECT_TRUE(RemoteValues::Instance().isGameVersionUpdated());
    EXPECT_TRUE(RemoteValues::Instance().isDealayCompleteForAds());
}
