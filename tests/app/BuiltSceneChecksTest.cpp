/*
 * Runs the checks of built levels twice: over the shipped content, which must give no problems,
 * and over a temporary copy with known mistakes written into it, where each mistake must be
 * reported. The copy is edited as plain text, so the checks load it just as they load real level
 * files. All edits are made before a single run, and the report is then searched for one exact
 * line per edit.
 */
#include "app/BuiltSceneChecks.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <unistd.h>

#include <fstream>
#include <sstream>

#include "platform/core/ContentDirectory.h"

using ::testing::HasSubstr;

namespace {

TEST(BuiltSceneChecksTest, EveryShippedLevelPassesOnTheBuiltScene) {
    const std::vector<ContentProblem> problems = BuiltSceneChecks::CheckAll(ContentDirectory());
    EXPECT_TRUE(problems.empty()) << ContentProblem::Lines(problems);
}

// One change to a copy of the shipped content and the problem it must bring.
struct Breakage {
    // Name of the level file without its extension; it also starts the expected report line.
    const char* scene;
    // Matched as literal text, spacing included, and only the first occurrence is replaced.
    std::string from, to;
    const char* expected;  // a whole line of the report, after the file name
};

// A copy of the shipped level files, changed; removed with the test.
class ChangedContent {
public:
    // The process id keeps test processes that run at the same time out of each other's directory.
    ChangedContent()
        : dir(std::filesystem::temp_directory_path() /
              ("built-checks-" + std::to_string(getpid()))) {
        std::filesystem::create_directories(dir / "levels");
        for (const auto& entry : std::filesystem::directory_iterator(ContentDirectory() / "levels"))
            std::filesystem::copy_file(entry.path(), dir / "levels" / entry.path().filename());
    }
    ~ChangedContent() {
        // With an error code the removal does not throw, which in a destructor would end the
        // program.
        std::error_code ignored;
        std::filesystem::remove_all(dir, ignored);
    }
    // A second owner of the same path would delete the files while the first still uses them.
    ChangedContent(const ChangedContent&) = delete;
    ChangedContent& operator=(const ChangedContent&) = delete;

    bool Change(const Breakage& b) {
        const std::filesystem::path file = dir / "levels" / (std::string(b.scene) + ".json");
        std::stringstream text;
        // The temporary stream closes at the end of this statement, before the same file is opened
        // for writing below.
        text << std::ifstream(file).rdbuf();
        std::string content = text.str();
        const size_t at = content.find(b.from);
        // A false return means the shipped text no longer contains the passage, so the table needs
        // updating rather than the checks.
        if (at == std::string::npos) return false;
        content.replace(at, b.from.size(), b.to);
        // Truncates the file and closes it at once, so a further change to the same level starts
        // from this one.
        std::ofstream(file) << content;
        return true;
    }

    const std::filesystem::path dir;
};

TEST(BuiltSceneChecksTest, NamesTheLevelThePostAndTheRuleBroken) {
    // Each entry breaks one rule by a clear margin: the route's last waypoint moves from z -72 to
    // -20, which leaves it 71 m from the start where 40 m is allowed. Several entries edit the
    // same level, so an expected line has to hold with the other edits of that file in place too.
    const Breakage breakages[] = {
        {"DustEnvironment", "\"name\": \"StreetCrateA\", \"position\": [-5, 0, -30]",
         "\"name\": \"StreetCrateA\", \"position\": [-22, 0, -35]",
         "map 0 level 1: post StreetCrateA: stands inside the HouseW3"},
        {"DustEnvironment", "\"name\": \"NorthEnd\", \"position\": [0, 0, 212]",
         "\"name\": \"NorthEnd\", \"position\": [0, 0, 1400]",
         "map 4 level 1: post NorthEnd: 1140 m from start NorthRidge, beyond the reach of the "
         "level's weapon (1000 m)"},
        {"DockYard", "{\"name\": \"A1End\", \"position\": [-17, 0, -1], \"cover\": \"crate\"}",
         "{\"name\": \"A1End\", \"position\": [-17, 0, -1], \"cover\": \"none\"}",
         "map 1 level 3: post A1End: a soldier that hides and peeks is in sight when crouched "
         "(no cover between it and start YardGate)"},
        {"DockYard", "\"name\": \"YardGate\", \"position\": [0, 0, -60]",
         "\"name\": \"YardGate\", \"position\": [-10, 0, -66]",
         "map 1 level 1: start YardGate: the player stands inside the GateBooth"},
        {"GamePlay", "\"geometry\": [",
         "\"geometry\": [{\"name\": \"Barricade\", \"kind\": \"wall\", \"position\": [1, 0, 25], "
         "\"size\": [6, 3, 0.5]},",
         "map 5 level 1: route RefineryRoad: waypoints 1 to 2 are not walkable (the Barricade is "
         "in the way)"},
        {"GamePlay", "[2, 0, -40], [0, 0, -72]]", "[2, 0, -40], [0, 0, -20]]",
         "map 5 level 1: route RefineryRoad: ends 71 m from start BunkerRoof, beyond the "
         "walkers' reach of the player (40 m)"},
        {"Dust2", "{\"name\": \"Hut2Roof\", \"position\": [25, 4, 47], \"cover\": \"wall\"}",
         "{\"name\": \"Hut2Roof\", \"position\": [25, 0.5, 52], \"cover\": \"wall\"}",
         "map 3 level 3: post Hut2Roof: cannot be seen standing from start OasisPalms (the Hut2 "
         "is in the way)"},
    };
    ChangedContent content;
    for (const Breakage& b : breakages) ASSERT_TRUE(content.Change(b)) << b.from;
    const std::string report = ContentProblem::Lines(BuiltSceneChecks::CheckAll(content.dir));
    // The file name in front and the line break behind make this match up to the end of the line,
    // so extra words after the message would fail.
    for (const Breakage& b : breakages)
        EXPECT_THAT(report, HasSubstr(std::string(b.scene) + ".json: " + b.expected + "\n"));
}

}  // namespace
