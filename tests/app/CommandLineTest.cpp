/*
 * Drives the command line in two ways: through a CommandLine filled with small probe commands, to
 * see how options are read, and through RunToolCommand, to see what the real tool's commands say.
 * For the second way Capture collects the exit code and both output streams of one run. The tables
 * then hold the tool to one contract: a bad command line exits with 2 and writes only to standard
 * error, while help exits with 0 and writes only to standard output.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "ToolCommands.h"

using ::testing::HasSubstr;
using ::testing::Not;

namespace {

// What one run left behind: out is standard output, terminal is standard error.
struct Said {
    int exit;
    std::string out, terminal;
};

// Fetching the text also ends the capture, so both streams must be fetched before the next run can
// start capturing again.
Said Capture(const std::function<int()>& run) {
    ::testing::internal::CaptureStderr();
    ::testing::internal::CaptureStdout();
    const int exit = run();
    const std::string out = ::testing::internal::GetCapturedStdout();
    return {exit, out, ::testing::internal::GetCapturedStderr()};
}

}  // namespace

// The chosen command runs with its words read, whatever their order, and its exit code is
// the command line's.
TEST(CommandLineTest, RunsTheChosenCommandWithTheGameOptionsRead) {
    CommandLine sniper;
    CommonOptions read, untouched;
    int ran = 0;
    // The comma expression counts the run and returns 5, a code that cannot be mistaken for
    // success (0) or for a bad command line (2).
    CLI::App& probe = sniper.Add("probe", "reads the game options", [&] { return ++ran, 5; });
    CommandLine::AddGameOptions(probe, read);
    CommandLine::AddLogOption(probe, read);
    // A second command registers the same option names into its own struct, so the words given to
    // probe have to land in read.
    CommandLine::AddGameOptions(sniper.Add("idle", "runs nothing", [] { return 0; }), untouched);

    // Mixes "--fps=30" with the spaced form and gives the seed twice. The second seed is 2^64 - 1,
    // the largest 64-bit unsigned value, which a signed integer or a double could not hold
    // exactly.
    EXPECT_EQ(sniper.Run({"probe", "--seed", "7", "--fps=30", "--log", "info", "--data-dir",
                          "saves", "--seed", "18446744073709551615"}),
              5);
    EXPECT_EQ(ran, 1);
    EXPECT_EQ(read.seed, 18446744073709551615u) << "a repeated option keeps its last value";
    EXPECT_EQ(read.fps, 30);
    EXPECT_EQ(read.logLevel, "info");
    EXPECT_TRUE(read.logShown);
    EXPECT_EQ(read.dataDir, std::filesystem::path("saves"));

    // Without any options the struct must keep its defaults. The log level then has a value
    // although logShown stays false, so the flag tells a level that was asked for from the default
    // one.
    CommandLine plain;
    CommonOptions defaults;
    CLI::App& bare = plain.Add("probe", "reads the game options", [] { return 0; });
    CommandLine::AddGameOptions(bare, defaults);
    CommandLine::AddLogOption(bare, defaults);
    EXPECT_EQ(plain.Run({"probe"}), 0);
    EXPECT_FALSE(defaults.dataDir);
    EXPECT_EQ(defaults.seed, 1u);
    EXPECT_EQ(defaults.fps, 60);
    EXPECT_EQ(defaults.logLevel, "warning");
    EXPECT_FALSE(defaults.logShown);
}

// What the commands say and return for a bad command line, before they touch any file.
TEST(CommandLineTest, BadCommandLinesExitWithTwoNamingTheWord) {
    // Each entry pairs the words with a fragment of the message they must bring. Numbers are tried
    // just outside their range, such as 0 and 1001 for an fps of 1 to 1000, and a seed of -1 must
    // be refused instead of wrapping round to a huge unsigned number.
    const std::pair<std::vector<std::string>, std::string> cases[] = {
        {{}, "usage: sniper [OPTIONS] SUBCOMMAND"},
        {{"bogus"}, "sniper: unknown command 'bogus'"},
        {{"--bogus"}, "sniper: unknown command '--bogus'"},
        {{"validate", "--bogus"},
         "sniper validate: The following argument was not expected: --bogus"},
        {{"validate", "--content-dir"}, "sniper validate: --content-dir: 1 required DIR missing"},
        {{"validate", "extra"}, "not expected: extra"},
        {{"map", "--level", "2", "--chapter"}, "--chapter: 1 required"},
        {{"map", "--chapter", "1"}, "--level is required"},
        {{"map", "--chapter", "1", "--level", "x"}, "--level: Value x not in range 1 to 20"},
        {{"map", "--chapter", "0", "--level", "1"}, "--chapter: takes 1 to 6 or endless, not '0'"},
        {{"map", "--chapter", "1", "--level", "1", "--out", "a.jpg"},
         "--out: must name a .png or .svg file, not 'a.jpg'"},
        {{"script", "a", "--seed", "x"}, "--seed: takes a whole number, not 'x'"},
        {{"script", "a", "--seed", "-1"}, "--seed: takes a whole number, not '-1'"},
        {{"script", "a", "--fps", "0"}, "--fps: Value 0 not in range 1 to 1000"},
        {{"script", "a", "--fps", "1001"}, "--fps: Value 1001"},
        {{"script", "a", "--verbose"}, "not expected: --verbose"},
        {{"script"}, "sniper script: FILE is required"},
        {{"autoplay", "--log", "loud"}, "--log: loud not in {info,warning,error,none}"},
        {{"autoplay", "--levels", "0"}, "--levels: takes a whole number of at least 1, not '0'"},
        {{"autoplay", "--watch-ads", "--skip-ads"}, "--watch-ads excludes --skip-ads"},
        {{"autoplay", "--chapter", "7"}, "--chapter: takes 1 to 6 or endless, not '7'"},
        {{"autoplay", "--profile", "pro"}, "--profile: no profile \"pro\" in "},
        {{"autoplay", "--level", "21"}, "--level: Value 21 not in range 1 to 20"},
        {{"autoplay", "--chapter", "endless", "--level", "2"},
         "--level: does not go with --chapter endless"},
        {{"autoplay", "--level", "2", "--levels", "3"}, "--levels excludes --level"},
        {{"save", "show", "--wipe"},
         "sniper save: The following argument was not expected: --wipe"},
        {{"save", "show", "reset"}, "not expected: reset"},
        {{"save", "wipe"}, "action: wipe not in {show,reset}"},
        {{"save"}, "action is required"},
    };
    for (const auto& [args, expected] : cases) {
        SCOPED_TRACE(expected);
        // The binding is captured through an initializer because a lambda cannot capture a
        // structured binding directly before C++20.
        const Said said = Capture([&args = args] { return RunToolCommand(args); });
        EXPECT_EQ(said.exit, 2);
        EXPECT_THAT(said.terminal, HasSubstr(expected));
        // The usage text has to come with every error, not only when the command is missing.
        EXPECT_THAT(said.terminal, HasSubstr("usage: sniper "));
        // Errors stay off standard output, so a caller that pipes the result never reads a message
        // as data.
        EXPECT_EQ(said.out, "");
    }
}

// Help is generated from the registered options, goes to standard output with exit 0 and
// runs nothing (map's required options are not asked for).
TEST(CommandLineTest, HelpListsTheCommandsAndEachCommandsOptions) {
    // The first three entries ask for the general help in its three spellings, each looking for
    // different parts of it. In "save show --help" the request comes after a valid action and must
    // still win over running it.
    const std::pair<std::vector<std::string>, std::vector<std::string>> cases[] = {
        {{"--help"}, {"usage: sniper [OPTIONS] SUBCOMMAND", "autoplay", "map", "validate"}},
        {{"help"}, {"save ", "print or remove the saved progress"}},
        {{"-h"}, {"script "}},
        {{"autoplay", "--help"},
         {"usage: sniper autoplay [OPTIONS]", "--chapter 1-6|endless", "--watch-ads",
          "--log LEVEL"}},
        {{"balance", "--help"}, {"usage: sniper balance [OPTIONS]", "--profile NAME", "--check"}},
        {{"map", "--help"},
         {"usage: sniper map [OPTIONS]", "--level 1-20", "--out", "exit status"}},
        {{"save", "show", "--help"},
         {"usage: sniper save [OPTIONS] action", "--yes", "--data-dir"}},
        {{"script", "--help"}, {"usage: sniper script [OPTIONS] FILE", "--seed N", "--fps N"}},
        {{"validate", "-h"}, {"usage: sniper validate [OPTIONS]", "--content-dir DIR"}},
    };
    for (const auto& [args, expected] : cases) {
        // Shows only the first word, which is enough to find the entry and needs each list of
        // words to be non-empty.
        SCOPED_TRACE(args.front());
        const Said said = Capture([&args = args] { return RunToolCommand(args); });
        EXPECT_EQ(said.exit, 0);
        for (const std::string& text : expected) EXPECT_THAT(said.out, HasSubstr(text));
        EXPECT_EQ(said.terminal, "");
    }
    // The table can only prove that text is present, so an option that must be absent needs its
    // own check.
    const Said validate = Capture([] { return RunToolCommand({"validate", "--help"}); });
    EXPECT_THAT(validate.out, Not(HasSubstr("--seed"))) << "validate takes no game options";
}
