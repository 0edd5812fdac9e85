/*
 * Checks how a logged event travels from the static Analytics::LogEvent call into the service's
 * in-memory list and a file of JSON lines. The tests step frames, log events, then compare the two
 * records, reading the file back from disk. Failure cases script an error, swap the sink or pass
 * an empty name, and expect AnalyticsError with nothing kept in memory. The service belongs to the
 * running engine, so a restart begins with an empty event list while the file in the data folder
 * stays.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>

#include "EngineFixture.h"
#include "platform/services/Analytics.h"
#include "platform/services/AnalyticsError.h"
#include "platform/services/AnalyticsService.h"
#include "platform/services/JsonLinesAnalyticsSink.h"

class AnalyticsTest : public EngineFixture {
protected:
    AnalyticsService& service() { return engine().Module<AnalyticsService>(); }
    // A missing file reads as no lines. A malformed line makes parse throw and fails the test, so
    // callers need no syntax check of their own.
    std::vector<nlohmann::json> FileLines() {
        std::vector<nlohmann::json> lines;
        std::ifstream in(dataDir() / "analytics.jsonl");
        for (std::string line; std::getline(in, line);)
            lines.push_back(nlohmann::json::parse(line));
        return lines;
    }
};

TEST_F(AnalyticsTest, EventsAreAppendedAsJsonLinesAndKeptInMemory) {
    StepFrames(3);
    Analytics::LogEvent("GameStart");
    StepFrames(2);
    Analytics::LogEvent("Chapter_1_Level_2_Started");
    // The quote and the backslash would break the JSON line unless the writer escapes them.
    Analytics::LogEvent("quote\"and\\slash");

    auto lines = FileLines();
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0]["event"], "GameStart");
    EXPECT_EQ(lines[0]["frame"], 3);
    EXPECT_EQ(lines[1]["event"], "Chapter_1_Level_2_Started");
    // Three frames before the first event and two more before this one give frame 5, which at 60
    // frames a second is 5/60, about 0.0833 s.
    EXPECT_EQ(lines[1]["frame"], 5);
    EXPECT_NEAR(lines[1]["time"].get<double>(), 5.0 / 60.0, 1e-4);
    EXPECT_EQ(lines[2]["event"], "quote\"and\\slash");

    ASSERT_EQ(service().Events().size(), 3u);
    EXPECT_EQ(service().Events()[0].name, "GameStart");
    EXPECT_TRUE(service().Logged("Chapter_1_Level_2_Started"));
    EXPECT_FALSE(service().Logged("GameOver"));
}

TEST_F(AnalyticsTest, ANewRunAppendsToTheSameFile) {
    Analytics::LogEvent("GameStart");
    RestartEngine();
    Analytics::LogEvent("MainMenu");
    auto lines = FileLines();
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[1]["event"], "MainMenu");
    // The file holds both runs, but memory holds just the event logged since the restart.
    EXPECT_EQ(service().Events().size(), 1u);
}

TEST_F(AnalyticsTest, ScriptedFailureThrowsAndRecordsNothing) {
    service().SetFailure("analytics service unavailable");
    try {
        Analytics::LogEvent("GameStart");
        // Reached when LogEvent returns normally; without it a missing exception would pass
        // unnoticed.
        ADD_FAILURE() << "expected AnalyticsError";
    } catch (const AnalyticsError& error) {
        EXPECT_STREQ(error.what(), "analytics service unavailable");
    }
    EXPECT_TRUE(service().Events().empty());
    EXPECT_TRUE(FileLines().empty());

    // Passing nullopt lifts the scripted failure. The single line found afterwards shows that the
    // failed event was not queued and written late.
    service().SetFailure(std::nullopt);
    Analytics::LogEvent("GameStart");
    EXPECT_EQ(FileLines().size(), 1u);
}

TEST_F(AnalyticsTest, UnwritableFileIsReportedNamingThePath) {
    std::filesystem::path blocker = dataDir() / "not-a-dir";
    // A regular file now stands where the sink needs a folder, so nothing can be created below it.
    // The temporary stream closes at the end of this statement, before the sink is used.
    std::ofstream(blocker) << "x";
    service().SetSink(std::make_unique<JsonLinesAnalyticsSink>(blocker / "analytics.jsonl"));
    try {
        Analytics::LogEvent("GameStart");
        ADD_FAILURE() << "expected AnalyticsError";
    } catch (const AnalyticsError& error) {
        EXPECT_NE(std::string(error.what()).find("not-a-dir/analytics.jsonl"), std::string::npos)
            << error.what();
    }
    EXPECT_TRUE(service().Events().empty());
}

// The folder is made when it is missing, whether it never existed or went away between
// two events (a player clearing the game's files while it runs).
TEST_F(AnalyticsTest, AMissingFolderIsMadeAgainForTheNextEvent) {
    const std::filesystem::path folder = dataDir() / "logs" / "deep";
    const std::filesystem::path file = folder / "analytics.jsonl";
    service().SetSink(std::make_unique<JsonLinesAnalyticsSink>(file));
    const struct {
        const char* event;
        bool removeFolderFirst;
    } cases[] = {{"First", false}, {"AfterRemoval", true}, {"Next", false}};
    for (const auto& c : cases) {
        // Removing logs takes away two levels, logs and deep, so the sink has to rebuild the whole
        // chain.
        if (c.removeFolderFirst) std::filesystem::remove_all(dataDir() / "logs");
        Analytics::LogEvent(c.event);
        std::ifstream in(file);
        std::string last;
        for (std::string line; std::getline(in, line);) last = line;
        // If the file is missing, last stays empty and parse throws, so that case fails as well.
        EXPECT_EQ(nlohmann::json::parse(last)["event"], c.event) << c.event;
    }
}

TEST_F(AnalyticsTest, EmptyNameIsRefused) {
    EXPECT_THROW(Analytics::LogEvent(""), AnalyticsError);
    EXPECT_TRUE(service().Events().empty());
}

// Hours of endless play log tens of thousands of events: memory keeps the newest, the file
// is rotated, and both stay within their bounds.
TEST_F(AnalyticsTest, ALongSessionKeepsBoundedEventsInMemoryAndOnDisk) {
    const auto file = dataDir() / "rotated.jsonl";
    service().SetSink(std::make_unique<JsonLinesAnalyticsSink>(file, 2000));
    // 500 events more than memory may keep, which forces old ones out; Total still counts those.
    const size_t logged = AnalyticsService::kKeptEvents + 500;
    for (size_t i = 0; i < logged; ++i) Analytics::LogEvent("Event_" + std::to_string(i));
    EXPECT_LE(service().Events().size(), AnalyticsService::kKeptEvents);
    EXPECT_EQ(service().Recorded().Total(), logged);
    EXPECT_EQ(service().Events().back().name, "Event_" + std::to_string(logged - 1));
    EXPECT_TRUE(service().Logged("Event_" + std::to_string(logged - 1)));

    // About 50 bytes a line: each file holds at most one line past the limit.
    EXPECT_LT(std::filesystem::file_size(file), 2100u);
    // Rotation puts .1 after the full name, giving rotated.jsonl.1.
    const std::filesystem::path previous = file.string() + ".1";
    ASSERT_TRUE(std::filesystem::exists(previous));
    EXPECT_LT(std::filesystem::file_size(previous), 2100u);
    std::ifstream in(file);
    std::string last;
    for (std::string line; std::getline(in, line);) last = line;
    EXPECT_EQ(nlohmann::json::parse(last)["event"], "Event_" + std::to_string(logged - 1));
}
