/*
 * Checks how the balance command reads its options and what a small real batch leaves on disk. The
 * first test only parses words, both good and bad. The second starts the game binary for three
 * levels, reads the JSON and HTML reports back, and then runs the command again with a charting
 * library that does not exist. Both runs of that test share one output directory, which is removed
 * at the end.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "CommandWords.h"
#include "app/BalanceCommand.h"
#include "platform/core/JsonFile.h"

namespace {

using ::testing::HasSubstr;

// Uses EXPECT because a Google Test ASSERT cannot be used in a function that returns a value.
// After a failed parse the options are still returned, so the caller's checks go on and may fail
// as well.
BalanceOptions Parsed(const std::vector<std::string>& words) {
    BalanceOptions options;
    std::string error;
    EXPECT_TRUE(ReadCommandWords(BalanceCommand::AddOptions, words, options, error)) << error;
    return options;
}

}  // namespace

TEST(BalanceCommandTest, OptionsChooseProfilesSeedsAndLevelsOrNameWhatIsWrong) {
    const BalanceOptions defaults = Parsed({});
    EXPECT_EQ(defaults.profiles, (std::vector<std::string>{"novice", "average", "expert"}));
    EXPECT_EQ(defaults.seeds, 10);
    EXPECT_EQ(defaults.levels.size(), 121u) << "six chapters of twenty and the endless mode";
    // Profiles named on the command line replace the default three instead of adding to them, and
    // keep the order they were given in.
    const BalanceOptions chosen = Parsed({"--profile", "expert", "--profile", "novice", "--seeds",
                                          "3", "--chapter", "2", "--jobs", "2"});
    EXPECT_EQ(chosen.profiles, (std::vector<std::string>{"expert", "novice"}));
    EXPECT_EQ(chosen.seeds, 3);
    EXPECT_EQ(chosen.jobs, 2);
    ASSERT_EQ(chosen.levels.size(), 20u);
    // The last of the chapter's 20 levels is map 1, level 19 counted from 0, and the label raises
    // both by one.
    EXPECT_EQ(chosen.levels.back().Label(), "2-20");
    EXPECT_EQ(Parsed({"--chapter", "endless"}).levels.front().Label(), "endless");
    const auto sample = Parsed({"--sample"}).levels;
    for (int level = 0; level < 5; ++level)
        EXPECT_NE(std::find(sample.begin(), sample.end(), BalanceLevel{0, level}), sample.end())
            << "the novice's rule needs chapter 1's first five levels";

    struct Case {
        std::vector<std::string> words;
        std::string said;
    };
    // Each case breaks one rule: an unknown profile, a number below its range, a word where a
    // number belongs, a chapter past 6, two options that exclude each other, and a stray word.
    const Case cases[] = {
        {{"--profile", "master"}, "--profile: no profile \"master\""},
        {{"--seeds", "0"}, "--seeds: Value 0 not in range 1 to 1000"},
        {{"--jobs", "x"}, "--jobs: Value x not in range 1 to 256"},
        {{"--chapter", "7"}, "--chapter: takes 1 to 6, endless or all, not '7'"},
        {{"--sample", "--chapter", "1"}, "--chapter excludes --sample"},
        {{"more"}, "not expected: more"},
    };
    for (const Case& c : cases) {
        BalanceOptions options;
        std::string error;
        EXPECT_FALSE(ReadCommandWords(BalanceCommand::AddOptions, c.words, options, error))
            << c.said;
        EXPECT_THAT(error, HasSubstr(c.said));
    }
}

// Each run is the game binary started anew on a save of its own; the reports are written
// from the records the runs leave.
TEST(BalanceCommandTest, PlaysEachLevelInAProcessOfItsOwnAndWritesBothReports) {
    const auto dir =
        std::filesystem::temp_directory_path() / ("balance-test-" + std::to_string(getpid()));
    std::filesystem::remove_all(dir);
    BalanceOptions options;
    options.profiles = {"expert"};
    options.seeds = 1;
    // Map and level count from 0, so these are 1-1, 2-2 and the endless mode, which is map 7.
    options.levels = {{0, 0}, {1, 1}, {7, 0}};
    // Two jobs for three runs means that some overlap, yet the report must keep the order of the
    // levels: its entry 1 is checked to be "2-2" below.
    options.jobs = 2;
    options.out = dir;
    // A macro that the build has to define as the path of the game binary.
    options.binary = SNIPER_BINARY;
    BalanceCommand balance(options);
    std::ostringstream out, progress;
    ASSERT_EQ(balance.Run(out, progress, false), 0) << out.str();
    ASSERT_EQ(balance.Runs().size(), 3u);
    for (const BalanceRun& run : balance.Runs()) {
        SCOPED_TRACE(run.where.Label());
        EXPECT_EQ(run.outcome, "won") << run.problem;
        EXPECT_GT(run.kills, 0);
        EXPECT_GE(run.shots, run.kills);
    }
    EXPECT_THAT(progress.str(), HasSubstr("balance: 3/3 runs"));
    const auto report = JsonFile::Load(dir / "balance.json");
    ASSERT_TRUE(report) << report.Error();
    EXPECT_EQ(report.Root().Json()["levels"].size(), 3u);
    EXPECT_EQ(report.Root().Json()["levels"][1]["label"], "2-2");
    std::ifstream page(dir / "balance.html");
    const std::string html{std::istreambuf_iterator<char>(page), {}};
    EXPECT_THAT(html, HasSubstr("Chart.js v")) << "the charting library inlined";
    // A run's directory name joins profile, chapter, level and seed, here with chapter and level
    // counted from 1.
    EXPECT_FALSE(std::filesystem::exists(dir / "runs" / "expert-1-1-seed1"))
        << "a run that left its record leaves no save behind";

    // A charting library that cannot be read must end the command with exit code 2 and a message
    // on stderr.
    options.chartLibrary = dir / "no-such-library.js";
    options.levels = {{0, 0}};
    BalanceCommand without(options);
    ::testing::internal::CaptureStderr();
    EXPECT_EQ(without.Run(out, progress, false), 2);
    EXPECT_THAT(::testing::internal::GetCapturedStderr(),
                HasSubstr("cannot read the charting library"));
    std::filesystem::remove_all(dir);
}
