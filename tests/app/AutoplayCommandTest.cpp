/*
 * Plays real sessions of the autoplay command on throwaway save directories and checks the exit
 * code, the printed text and the mission records. A typical test makes a fresh directory, fills
 * the options from command words or by hand, runs the command with stderr captured, and then
 * compares the records with what was printed or saved. Maps and levels are counted from 0 in
 * options and records but from 1 in the command words and messages. Two tests play nothing: one
 * only reads words, the other only formats the log summary.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <sstream>

#include <unistd.h>

#include "CommandWords.h"
#include "app/AutoplayCommand.h"
#include "platform/core/JsonFile.h"
#include "platform/prefs/PrefsStore.h"

namespace {

using ::testing::HasSubstr;
using ::testing::Not;

// Clears whatever an earlier run left under the name but does not create the directory. The
// process id keeps test processes running side by side apart; within one process, a name used
// again by the next case starts empty again.
std::filesystem::path FreshDataDir(const std::string& name) {
    const auto dir = std::filesystem::temp_directory_path() /
                     ("autoplay-test-" + name + "-" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir);
    return dir;
}

// The tests unpack this with structured bindings as exit, out, terminal, so the order of the
// members matters: swapping the two strings would still compile.
struct AutoplayRun {
    int exit = 0;
    std::string out, terminal;
};

// The command's own words, read as `sniper autoplay` reads them (the game is not run).
bool ReadWords(const std::vector<std::string>& words, AutoplayOptions& options,
               std::string& error) {
    return ReadCommandWords(AutoplayCommand::AddOptions, words, options, error);
}

// Runs with the output not taken for a terminal, capturing what goes to stderr.
AutoplayRun RunQuietly(AutoplayCommand& autoplay) {
    std::ostringstream out;
    ::testing::internal::CaptureStderr();
    AutoplayRun run;
    run.exit = autoplay.Run(out, false);
    // Ends the capture begun above. Google Test allows one stderr capture at a time, so each run
    // must close its own before the next one starts.
    run.terminal = ::testing::internal::GetCapturedStderr();
    run.out = out.str();
    return run;
}

// Chapter 1 level 1 on a fresh install, with the command's own words.
TEST(AutoplayCommandTest, ShowsTheGameLogOnlyWhenAskedAndCountsItOtherwise) {
    struct Case {
        const char* name;
        std::vector<std::string> words;
        bool logShown;
    };
    const Case cases[] = {
        {"default", {"--levels", "1"}, false},
        {"log error", {"--levels", "1", "--log", "error"}, true},
        {"log none", {"--levels", "1", "--log", "none"}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The cases are const, so the directory words are added to a copy.
        std::vector<std::string> words = c.words;
        const auto dir = FreshDataDir(c.name);
        words.insert(words.end(), {"--data-dir", dir.string()});
        AutoplayOptions options;
        std::string error;
        ASSERT_TRUE(ReadWords(words, options, error)) << error;
        AutoplayCommand autoplay(options);
        const auto [exit, out, terminal] = RunQuietly(autoplay);
        // Removed before the first assertion, because a failing ASSERT leaves the test at once and
        // would leave the directory behind. The records live in the command object and remain
        // readable.
        std::filesystem::remove_all(dir);
        ASSERT_EQ(exit, 0) << terminal;
        // The game writes error lines by design ("SelectedMap: 0" as a level starts).
        if (c.logShown) {
            EXPECT_THAT(terminal, HasSubstr("error: SelectedMap: 0"));
            EXPECT_THAT(out, Not(HasSubstr("log: ")));
        } else {
            EXPECT_THAT(terminal, Not(HasSubstr("error: ")));
            EXPECT_THAT(out, Not(HasSubstr("error: ")));
        }
        // The one-line count stands in for the log, so it must appear exactly when the parsed
        // options say the log is not shown.
        const bool summed = out.find("errors logged") != std::string::npos;
        EXPECT_EQ(summed, !options.common.logShown) << out;
        // The size is asserted first because front() on an empty vector is undefined.
        ASSERT_EQ(autoplay.Records().size(), 1u);
        const MissionRecord& mission = autoplay.Records().front();
        EXPECT_EQ(mission.outcome, MissionOutcome::Won);
        EXPECT_GE(mission.kills, 3) << "the first level's kill target";
        EXPECT_LE(mission.headKills, mission.kills);
        EXPECT_THAT(out, HasSubstr("head kills"));
    }
}

TEST(AutoplayCommandTest, ALockedChapterIsOpenedByAVideoOrReported) {
    struct Case {
        bool watchAds;
        int exit;
        size_t played;
    };
    // Watching the video opens chapter 2, giving one record and exit code 0; skipping it leaves
    // nothing to play, giving no record and exit code 3.
    const Case cases[] = {{true, 0, 1}, {false, 3, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.watchAds ? "watch ads" : "skip ads");
        const auto dir = FreshDataDir(c.watchAds ? "watch" : "skip");
        AutoplayOptions options;
        options.common.dataDir = dir;
        options.map = 1;  // chapter 2: locked on a fresh install
        options.levels = 1;
        options.watchAds = c.watchAds;
        options.menuTimeout = 60;
        AutoplayCommand autoplay(options);
        const auto [exit, out, terminal] = RunQuietly(autoplay);
        std::filesystem::remove_all(dir);
        EXPECT_EQ(exit, c.exit) << terminal;
        ASSERT_EQ(autoplay.Records().size(), c.played);
        if (c.played) {
            EXPECT_EQ(autoplay.Records().front().map, 1);
            EXPECT_EQ(autoplay.Records().front().outcome, MissionOutcome::Won);
        } else {
            EXPECT_THAT(terminal, HasSubstr("chapter 2 is locked"));
        }
    }
}

// At 5 frames a second the bot loses a mission of chapter 1 on a fresh install: the defeat's
// fake-loading panel and game-over dialog must lead back to the menu, and the session on.
TEST(AutoplayCommandTest, ALostMissionIsTabledAndTheSessionGoesOnOrTimesOut) {
    // Both cases play the same five missions at 5 frames a second and differ only in the time
    // limit: with 0 the session runs to its end, with 120 it is cut short with exit code 3.
    struct Case {
        const char* name;
        double sessionTimeout;
        int exit;
        const char* said;
    };
    const Case cases[] = {
        {"played out", 0, 0, ""},
        {"session timeout", 120, 3, "the session did not end within 120 simulated s"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto dir = FreshDataDir("defeat");
        AutoplayOptions options;
        std::string error;
        ASSERT_TRUE(
            ReadWords({"--chapter", "1", "--fps", "5", "--levels", "5", "--data-dir", dir.string()},
                      options, error))
            << error;
        // Set after the words are read, since none of the words given here carries the limit.
        options.sessionTimeout = c.sessionTimeout;
        AutoplayCommand autoplay(options);
        const auto [exit, out, terminal] = RunQuietly(autoplay);
        std::filesystem::remove_all(dir);
        EXPECT_EQ(exit, c.exit) << terminal << out;
        EXPECT_THAT(terminal, HasSubstr(c.said));
        if (c.exit != 0) {
            // How far a cut session gets is left open, beyond being short of five missions; the
            // checks on the defeat below need the full session, so this case stops here.
            EXPECT_LT(autoplay.Records().size(), 5u);
            continue;
        }
        const auto& records = autoplay.Records();
        ASSERT_EQ(records.size(), 5u) << out;
        const auto lost = std::find_if(records.begin(), records.end(), [](const MissionRecord& r) {
            return r.outcome == MissionOutcome::Lost;
        });
        // Must stay an ASSERT: the lines below dereference the iterator and step past it, which is
        // undefined at end().
        ASSERT_NE(lost, records.end()) << "the bot no longer loses at 5 fps: " << out;
        EXPECT_EQ(lost->coins, 0);
        // The first defeat must not be the last record, so at least one mission was played after
        // it.
        EXPECT_NE(lost + 1, records.end()) << "the session goes on after the defeat";
        // The record's zero-based numbers are raised by one for the printed line: map 0, level 2
        // reads "chapter 1 level 3: lost".
        EXPECT_THAT(out, HasSubstr("chapter " + std::to_string(lost->map + 1) + " level " +
                                   std::to_string(lost->level + 1) + ": lost"));
    }
}

// Saved values no build writes: a map that does not exist and a chapter count at the int
// limit (whose progress bar arithmetic overflowed). The game names them and plays on.
TEST(AutoplayCommandTest, OutOfRangeSavedValuesAreNamedAndReadAsTheirDefaults) {
    // The three values go wrong in different ways: 99 lies above the map range 0 to 7, the largest
    // int lies above the count range 0 to 21, and totalCoins holds text where an int belongs. Each
    // must be named in a message of its own while the mission is still played and won.
    const auto dir = FreshDataDir("ranges");
    {
        // The inner scope destroys this store before the command opens the same directory.
        PrefsStore save(dir);
        save.SetInt("Selected_Map", 99);
        save.SetInt("Unlocked_Desert_Levels0", 2147483647);
        save.SetString("totalCoins", "lots");
    }
    AutoplayOptions options;
    std::string error;
    // The error log is asked for because the messages are looked for on stderr; by default the
    // game's error lines do not reach it.
    ASSERT_TRUE(
        ReadWords({"--levels", "1", "--log", "error", "--data-dir", dir.string()}, options, error))
        << error;
    AutoplayCommand autoplay(options);
    const auto [exit, out, terminal] = RunQuietly(autoplay);
    std::filesystem::remove_all(dir);
    EXPECT_EQ(exit, 0) << terminal;
    ASSERT_EQ(autoplay.Records().size(), 1u) << out;
    EXPECT_EQ(autoplay.Records().front().outcome, MissionOutcome::Won);
    EXPECT_EQ(autoplay.Records().front().level, 0) << "the count read as a fresh chapter's";
    EXPECT_THAT(terminal, HasSubstr("\"Selected_Map\" holds 99, outside 0 .. 7"));
    EXPECT_THAT(terminal,
                HasSubstr("\"Unlocked_Desert_Levels0\" holds 2147483647, outside 0 .. 21"));
    EXPECT_THAT(terminal, HasSubstr("\"totalCoins\" holds text \"lots\""));
}

// The endless mode is one mission unless --levels says otherwise; a level asked for is one.
TEST(AutoplayCommandTest, ReadsTheChapterAndHowManyMissions) {
    struct Case {
        std::vector<std::string> words;
        int map, levels;
        bool watchAds;
    };
    // With no words the plan is all 20 levels of chapter 1. Chapter 6 becomes map 5 but endless
    // becomes map 7, so the endless mode does not follow from the chapter number. The fourth case
    // puts --levels before --chapter, so the endless mode's default of one mission must not
    // overwrite a number already given.
    const Case cases[] = {
        {{}, 0, 20, false},
        {{"--chapter", "6", "--watch-ads"}, 5, 20, true},
        {{"--chapter", "endless"}, 7, 1, false},
        {{"--levels", "3", "--chapter", "endless", "--skip-ads"}, 7, 3, false},
        {{"--chapter", "3", "--level", "5"}, 2, 1, false},
    };
    for (const Case& c : cases) {
        AutoplayOptions options;
        std::string error;
        ASSERT_TRUE(ReadWords(c.words, options, error)) << error;
        EXPECT_EQ(options.map, c.map);
        EXPECT_EQ(options.levels, c.levels);
        EXPECT_EQ(options.watchAds, c.watchAds);
    }
}

// A kind of player sent to one level: the save is opened that far (never closed below
// what it holds), the level played once, and the record written for the balance report.
TEST(AutoplayCommandTest, AProfilePlaysTheLevelItIsSentToAndReportsIt) {
    struct Case {
        const char* name;
        std::vector<std::string> words;
        int savedOpen;  // the chapter's unlocked count in the save before; 0: fresh
        int map, level, openAfter;
    };
    // The fresh save is opened up to level 5, a count of 5. In the second case the save already
    // has 8 levels open, more than the 3 that level 3 needs, and must still have 8 afterwards.
    const Case cases[] = {
        {"fresh save", {"--profile", "novice", "--level", "5"}, 0, 0, 4, 5},
        {"further in a later chapter",
         {"--profile", "average", "--chapter", "2", "--level", "3"},
         8,
         1,
         2,
         8},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto dir = FreshDataDir("level");
        // The temporary store is gone at the end of the statement, before the command starts. The
        // key is chapter 2's, the chapter of the one case that sets a count.
        if (c.savedOpen) PrefsStore(dir).SetInt("Unlocked_Desert_Levels1", c.savedOpen);
        std::vector<std::string> words = c.words;
        words.insert(words.end(),
                     {"--data-dir", dir.string(), "--report", (dir / "report.json").string()});
        AutoplayOptions options;
        std::string error;
        ASSERT_TRUE(ReadWords(words, options, error)) << error;
        AutoplayCommand autoplay(options);
        const auto [exit, out, terminal] = RunQuietly(autoplay);
        ASSERT_EQ(exit, 0) << terminal << out;
        ASSERT_EQ(autoplay.Records().size(), 1u) << out;
        const MissionRecord& r = autoplay.Records().front();
        EXPECT_EQ(r.map, c.map);
        EXPECT_EQ(r.level, c.level);
        // Either result is accepted because these profiles may lose; what matters is that the
        // mission was decided and that the report agrees with the record.
        EXPECT_TRUE(r.outcome == MissionOutcome::Won || r.outcome == MissionOutcome::Lost);
        EXPECT_GE(r.shots, r.kills);
        const auto report = JsonFile::Load(dir / "report.json");
        ASSERT_TRUE(report) << report.Error();
        const nlohmann::json& mission = report.Root().Json()["missions"][0];
        EXPECT_EQ(mission["level"], c.level);
        EXPECT_EQ(mission["outcome"], MissionOutcomeName(r.outcome));
        EXPECT_EQ(mission["shots"], r.shots);
        EXPECT_EQ(mission["kills"], r.kills);
        EXPECT_FLOAT_EQ(mission["damageTaken"].get<float>(), r.damageTaken);
        // The comparison adds 1 when it is true. On the fresh save, level index 4 is the last one
        // open (5 == 4 + 1), so a win gives 6 and a defeat 5. In the other case 8 is not 2 + 1, so
        // the count stays 8 either way.
        EXPECT_EQ(PrefsStore(dir).GetInt("Unlocked_Desert_Levels" + std::to_string(c.map), 0),
                  c.openAfter + (r.outcome == MissionOutcome::Won && c.openAfter == c.level + 1))
            << "opened as far as the level, and one further by the victory";
        // Comes last here, unlike in the tests above, because both the report and the save are
        // read from the directory after the run.
        std::filesystem::remove_all(dir);
    }
}

// A novice's hands miss: it fires where it believes the target is, not only when the ray
// through the crosshair meets one, so it wins the first level with shots to spare.
TEST(AutoplayCommandTest, ANoviceMissesWhereThePerfectBotDoesNot) {
    std::map<std::string, MissionRecord> played;
    for (const char* profile : {"novice", "perfect"}) {
        const auto dir = FreshDataDir(profile);
        AutoplayOptions options;
        std::string error;
        ASSERT_TRUE(ReadWords({"--profile", profile, "--level", "1", "--data-dir", dir.string()},
                              options, error))
            << error;
        AutoplayCommand autoplay(options);
        const auto [exit, out, terminal] = RunQuietly(autoplay);
        std::filesystem::remove_all(dir);
        ASSERT_EQ(exit, 0) << terminal;
        ASSERT_EQ(autoplay.Records().size(), 1u);
        played[profile] = autoplay.Records().front();
    }
    EXPECT_EQ(played["perfect"].outcome, MissionOutcome::Won);
    const MissionRecord &novice = played["novice"], &perfect = played["perfect"];
    // Without a kill the right-hand side below would be 0, and the comparison would pass without
    // showing anything about the aim.
    ASSERT_GT(novice.kills, 0);
    // Shots per kill are compared by cross-multiplying, which avoids integer division. If the
    // perfect bot needs 4 shots for 4 kills, a novice with 4 kills passes with 9 shots (36 > 32)
    // but not with 8 (32 > 32).
    EXPECT_GT(novice.shots * perfect.kills, 2 * perfect.shots * novice.kills)
        << "more than twice the perfect bot's shots per kill: " << novice.shots << " for "
        << novice.kills << " against " << perfect.shots << " for " << perfect.kills;
    EXPECT_GT(played["novice"].simSeconds, played["perfect"].simSeconds);
}

TEST(AutoplayCommandTest, SummaryLineCountsAndPointsToTheOption) {
    // The arguments are warnings, then errors. A count of 1 takes the singular and 0 the plural,
    // and the line ends with its own newline.
    EXPECT_EQ(AutoplayCommand::LogSummary(1, 0),
              "log: 1 warning and 0 errors logged (many by design); add --log warning to see "
              "them\n");
    EXPECT_THAT(AutoplayCommand::LogSummary(0, 257), HasSubstr("0 warnings and 257 errors"));
}

}  // namespace
