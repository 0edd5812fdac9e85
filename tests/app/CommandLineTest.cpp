#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>

#include "app/AutoplayCommand.h"
#include "app/CommandLine.h"
#include "app/MapCommand.h"
#include "app/SaveCommand.h"
#include "app/ValidateCommand.h"

using ::testing::HasSubstr;

TEST(CommandLineTest, ReadsSharedOptionsOwnOptionsFlagsAndWordsInAnyOrder) {
    CommandLine line;
    ASSERT_TRUE(
        line.Parse({"first", "--seed", "7", "--out", "a.png", "--fps", "30", "--yes", "--log",
                    "info", "--data-dir", "saves", "--out", "b.png", "--seed", "8", "second"},
                   {"--yes", "--help"}, {"--out"}))
        << line.error();
    EXPECT_EQ(line.common().seed, 8u) << "a repeated shared option keeps its last value";
    EXPECT_EQ(line.common().fps, 30);
    EXPECT_EQ(line.common().logLevel, "info");
    EXPECT_EQ(line.common().dataDir, std::filesystem::path("saves"));
    EXPECT_EQ(line.Value("--out"), "a.png") << "a repeated own option keeps its first value";
    EXPECT_TRUE(line.Has("--yes"));
    EXPECT_FALSE(line.Has("--help"));
    EXPECT_EQ(line.positional(), (std::vector<std::string>{"first", "second"}));

    CommandLine repeated;
    ASSERT_TRUE(
        repeated.Parse({"--profile", "b", "--seed", "2", "--profile", "a", "--profile", "b"}, {},
                       {}, {"--profile"}))
        << repeated.error();
    EXPECT_EQ(repeated.Values("--profile"), (std::vector<std::string>{"b", "a", "b"}))
        << "a repeatable option keeps every value in the order given";
    EXPECT_EQ(repeated.common().seed, 2u);

    CommandLine empty;
    ASSERT_TRUE(empty.Parse({}, {"--yes"}, {"--out"}));
    EXPECT_FALSE(empty.common().dataDir);
    EXPECT_EQ(empty.common().seed, 1u);
    EXPECT_EQ(empty.common().fps, 60);
    EXPECT_EQ(empty.common().logLevel, "warning");
    EXPECT_FALSE(empty.Value("--out"));
    EXPECT_FALSE(empty.Has("--yes"));
}

// What the subcommands say and return for a bad command line, before they touch any file.
TEST(CommandLineTest, BadCommandLinesExitWithTwoNamingTheOption) {
    struct Case {
        std::function<int(const std::vector<std::string>&)> command;
        std::vector<std::string> args;
        std::string said;
    };
    const Case cases[] = {
        {RunValidateCommand, {"--bogus"}, "sniper validate: unknown option --bogus"},
        {RunValidateCommand, {"--content-dir"}, "sniper validate: --content-dir needs a value"},
        {RunValidateCommand, {"extra"}, "unexpected argument 'extra'"},
        {RunMapCommand, {"--level", "2", "--chapter"}, "--chapter needs a value"},
        {RunMapCommand, {"--chapter", "1", "--level", "x"}, "--level takes 1 to 20"},
        {RunSaveCommand, {"show", "--seed", "x"}, "--seed takes a whole number, not 'x'"},
        {RunSaveCommand, {"show", "--seed", "-1"}, "--seed takes a whole number, not '-1'"},
        {RunSaveCommand,
         {"show", "--fps", "0"},
         "--fps takes a frame rate from 1 to 1000, not '0'"},
        {RunSaveCommand, {"show", "--fps", "1001"}, "not '1001'"},
        {RunSaveCommand, {"show", "--log", "loud"}, "--log takes info, warning, error or none"},
        {RunSaveCommand, {"show", "--wipe"}, "sniper save: unknown option --wipe"},
        {RunSaveCommand, {"show", "reset"}, "say show or reset"},
        {RunAutoplayCommand, {"--profile", "pro"}, "no profile \"pro\" in "},
        {RunAutoplayCommand, {"--level", "21"}, "--level takes a level from 1 to 20, not '21'"},
        {RunAutoplayCommand,
         {"--chapter", "endless", "--level", "2"},
         "--level does not go with --chapter endless"},
        {RunAutoplayCommand, {"--level", "2", "--levels", "3"}, "it does not go with --levels"},
    };
    for (const Case& c : cases) {
        ::testing::internal::CaptureStderr();
        ::testing::internal::CaptureStdout();
        const int code = c.command(c.args);
        const std::string said = ::testing::internal::GetCapturedStderr();
        const std::string printed = ::testing::internal::GetCapturedStdout();
        EXPECT_EQ(code, 2) << c.said;
        EXPECT_THAT(said, HasSubstr(c.said));
        EXPECT_THAT(said, HasSubstr("usage: sniper ")) << c.said;
        EXPECT_EQ(printed, "") << c.said;
    }
}

TEST(CommandLineTest, HelpGoesToStandardOutputWithExitZero) {
    for (const auto& command : {RunValidateCommand, RunMapCommand, RunSaveCommand}) {
        ::testing::internal::CaptureStdout();
        EXPECT_EQ(command({"--help"}), 0);
        EXPECT_THAT(::testing::internal::GetCapturedStdout(), HasSubstr("usage: sniper "));
    }
}
