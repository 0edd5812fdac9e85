/*
 * Drives remote configuration through its simulated source, from a scripted answer to the values
 * and fetch info a game reads back. A test scripts answers, calls FetchAndWait, which steps frames
 * until the completion comes, and then checks the task status, the stored info or the values.
 * Fetched values and defaults are separate layers: a fetch alone changes no value, and Activate
 * puts the fetched layer in front. Several tests let time pass first, so that a time of zero
 * cannot pass for a real one.
 */
#include <gtest/gtest.h>

#include <optional>

#include "EngineFixture.h"
#include "platform/core/Time.h"
#include "platform/services/RemoteConfig.h"
#include "platform/services/RemoteConfigService.h"
#include "platform/services/SimulatedRemoteConfig.h"

using namespace std::chrono_literals;

class RemoteConfigTest : public EngineFixture {
protected:
    // Looked up on each call, not stored, so that it still reaches the running engine's simulation
    // after RestartEngine.
    SimulatedRemoteConfig& sim() { return engine().Module<RemoteConfigService>().Simulation(); }

    // Fetches and steps until the completion arrives.
    FetchTaskStatus FetchAndWait(std::chrono::seconds expiration = 5h) {
        // Empty means not delivered yet, which keeps waiting apart from every status the callback
        // can bring.
        std::optional<FetchTaskStatus> status;
        RemoteConfig::FetchAsync(expiration, [&](FetchTaskStatus s) { status = s; });
        EXPECT_FALSE(status) << "completion must not arrive inside the fetch call";
        EXPECT_EQ(RemoteConfig::Info().lastFetchStatus, LastFetchStatus::Pending);
        EXPECT_TRUE(StepUntil([&] { return status.has_value(); }));
        // If the wait gave up, the expectation above has already failed; Faulted then stands in so
        // that an empty optional is not read.
        return status.value_or(FetchTaskStatus::Faulted);
    }
};

TEST_F(RemoteConfigTest, DefaultsReadBackWithTheirTypes) {
    std::map<std::string, ConfigSetting> defaults{
        {"AdDelay", 60}, {"ShowBanner", 1}, {"GameVersion", "6.2"}, {"Ratio", 0.5}, {"On", true}};
    RemoteConfig::SetDefaults(defaults);
    // An int literal must be stored as a 64-bit integer, not as text or a double.
    EXPECT_TRUE(std::holds_alternative<std::int64_t>(sim().Defaults().at("AdDelay")));
    EXPECT_TRUE(std::holds_alternative<std::string>(sim().Defaults().at("GameVersion")));
    EXPECT_EQ(RemoteConfig::GetValue("AdDelay").LongValue(), 60);
    EXPECT_EQ(RemoteConfig::GetValue("AdDelay").Source(), ConfigValueSource::Default);
    EXPECT_TRUE(RemoteConfig::GetValue("ShowBanner").BooleanValue());
    EXPECT_EQ(RemoteConfig::GetValue("GameVersion").StringValue(), "6.2");
    // Conversion happens on reading: the text "6.2" yields the number 6.2, as the integer 1 yields
    // true above.
    EXPECT_DOUBLE_EQ(RemoteConfig::GetValue("GameVersion").DoubleValue(), 6.2);
    EXPECT_EQ(RemoteConfig::GetValue("Ratio").StringValue(), "0.5");
    EXPECT_EQ(RemoteConfig::GetValue("On").LongValue(), 1);
    // A key in neither layer is no error: it reads as false, 0 and empty text, and its source is
    // Static.
    ConfigValue missing = RemoteConfig::GetValue("LvlFlag24");
    EXPECT_EQ(missing.Source(), ConfigValueSource::Static);
    EXPECT_FALSE(missing.BooleanValue());
    EXPECT_EQ(missing.LongValue(), 0);
    EXPECT_EQ(missing.StringValue(), "");
}

// One row: the scripted answer, then the task status and the two info fields it must lead to. A
// success expects the reason Invalid, as there was no failure.
struct FetchCase {
    const char* name;
    RemoteFetchAnswer answer;
    FetchTaskStatus task;
    LastFetchStatus status;
    FetchFailureReason reason;
};

TEST_F(RemoteConfigTest, FetchOutcomesSetTaskStatusAndInfo) {
    const FetchCase cases[] = {
        {"success", RemoteFetchAnswer::Success({{"AdDelay", 30}}), FetchTaskStatus::Completed,
         LastFetchStatus::Success, FetchFailureReason::Invalid},
        {"failure", RemoteFetchAnswer::Failure("server error"), FetchTaskStatus::Faulted,
         LastFetchStatus::Failure, FetchFailureReason::Error},
        {"throttled", RemoteFetchAnswer::Throttled(600), FetchTaskStatus::Faulted,
         LastFetchStatus::Failure, FetchFailureReason::Throttled},
    };
    for (const FetchCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Without a fresh engine the success of the first row would still be cached for 5 hours,
        // and the failure row would complete from it. The answer is set afterwards because the
        // simulation belongs to the new engine.
        RestartEngine();
        sim().SetAnswer(c.answer);
        EXPECT_EQ(FetchAndWait(), c.task);
        ConfigInfo info = RemoteConfig::Info();
        EXPECT_EQ(info.lastFetchStatus, c.status);
        EXPECT_EQ(info.lastFetchFailureReason, c.reason);
    }
}

TEST_F(RemoteConfigTest, OfflineDefaultFailsWithAnError) {
    EXPECT_EQ(FetchAndWait(), FetchTaskStatus::Faulted);
    EXPECT_EQ(RemoteConfig::Info().lastFetchFailureReason, FetchFailureReason::Error);
    // The default expiration reaches the source unchanged, and one fetch makes one request.
    EXPECT_EQ(sim().FetchRequests(), (std::vector<std::chrono::seconds>{5h}));
}

TEST_F(RemoteConfigTest, ThrottleEndsAtTheScriptedTime) {
    // With the clock past zero, an end time of now + 3600 differs from a bare 3600, which the last
    // check relies on.
    StepSeconds(1);
    sim().SetAnswer(RemoteFetchAnswer::Throttled(3600, 3));
    FetchAndWait();
    ConfigInfo info = RemoteConfig::Info();
    EXPECT_NEAR(info.throttledEndTime, Time::unscaledTimeAsDouble() + 3600, 1e-3);
    EXPECT_GT(info.throttledEndTime, 3600.0);
}

TEST_F(RemoteConfigTest, FetchedValuesApplyOnlyAfterActivate) {
    RemoteConfig::SetDefaults({{"AdDelay", 60}});
    sim().SetAnswer(RemoteFetchAnswer::Success({{"AdDelay", 15}, {"Extra", "x"}}));
    StepSeconds(2);
    FetchAndWait();
    EXPECT_NEAR(RemoteConfig::Info().fetchTime, Time::unscaledTimeAsDouble(), 1e-6);
    // The fetch brought 15, but the default 60 holds until Activate.
    EXPECT_EQ(RemoteConfig::GetValue("AdDelay").LongValue(), 60);
    EXPECT_TRUE(RemoteConfig::Activate());
    EXPECT_EQ(RemoteConfig::GetValue("AdDelay").LongValue(), 15);
    EXPECT_EQ(RemoteConfig::GetValue("AdDelay").Source(), ConfigValueSource::Remote);
    EXPECT_EQ(RemoteConfig::GetValue("Extra").StringValue(), "x");
    EXPECT_FALSE(RemoteConfig::Activate()) << "nothing new to activate";
}

TEST_F(RemoteConfigTest, CanceledFetchLeavesTheEarlierStatus) {
    sim().QueueAnswer(RemoteFetchAnswer::Success());
    sim().QueueAnswer(RemoteFetchAnswer::Canceled());
    // An expiration of zero keeps the second fetch away from the cache, so it really takes the
    // queued cancellation.
    FetchAndWait(0s);
    double firstFetch = RemoteConfig::Info().fetchTime;
    StepFrames(3);
    EXPECT_EQ(FetchAndWait(0s), FetchTaskStatus::Canceled);
    // FetchAndWait saw Pending during the second fetch, so the earlier Success has been put back.
    EXPECT_EQ(RemoteConfig::Info().lastFetchStatus, LastFetchStatus::Success);
    EXPECT_EQ(RemoteConfig::Info().fetchTime, firstFetch);
}

TEST_F(RemoteConfigTest, FetchWithinTheCacheExpirationUsesTheCache) {
    sim().QueueAnswer(RemoteFetchAnswer::Success({{"A", 1}}));
    // Queued answers go first; this one serves the fetches after the queue is empty.
    sim().SetAnswer(RemoteFetchAnswer::Failure());
    FetchAndWait(10s);
    double fetchedAt = RemoteConfig::Info().fetchTime;
    StepSeconds(5);
    EXPECT_EQ(FetchAndWait(10s), FetchTaskStatus::Completed) << "served from the cache";
    // A cached completion must not renew the fetch time. The age then reaches 5 + 6 = 11 s below,
    // past the 10 s limit; a renewed time would make it 6 s and hit the cache again.
    EXPECT_EQ(RemoteConfig::Info().fetchTime, fetchedAt);
    StepSeconds(6);
    EXPECT_EQ(FetchAndWait(10s), FetchTaskStatus::Faulted) << "cache expired: asks the service";
}
