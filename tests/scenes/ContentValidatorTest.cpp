/*
 * Tests level content from two sides: the shipped files must load, validate and suit the game as a
 * whole, and deliberately broken content must be reported at the right place. For the second,
 * ValidScene builds a small scene in memory, a RuleCase changes one thing in it, and the
 * parameterised test looks for a problem with the expected file, map, level and text. The scene is
 * validated before the change as well, so a problem found afterwards comes from the change. The
 * last tests cover sight lines past obstacles and files that are missing or cannot be parsed.
 */
#include "scenes/ContentValidator.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <fstream>
#include <functional>
#include <map>

#include "mission/EnemiesHandler.h"
#include "platform/core/ContentDirectory.h"

using ::testing::HasSubstr;

namespace {

// Valid content gives an empty list; on failure the problems themselves are printed, so the output
// names what to correct.
TEST(ContentValidatorTest, EveryShippedLevelIsValid) {
    const std::vector<ContentProblem> problems = ContentValidator::CheckAll(ContentDirectory());
    EXPECT_TRUE(problems.empty()) << ContentProblem::Lines(problems);
}

// What the game asks of its content as a whole, beyond each level being playable.
class ShippedContentTest : public ::testing::Test {
protected:
    // Every test gets its own freshly loaded copy. A file that fails to load is a fatal failure
    // here, which keeps the test body from running on incomplete data.
    void SetUp() override {
        for (const GameplaySceneInfo& info : GameplayScenes()) {
            auto loaded = LoadLevelData(LevelDataPath(info.scene));
            ASSERT_TRUE(loaded.Ok()) << loaded.Error();
            scenes.emplace(std::string(info.scene), *std::move(loaded));
        }
    }

    // Adds up the matching enemies over all cover groups of one level. Walkers described by spawn
    // points are not in those groups and so are not counted.
    static int Count(const LevelData& level, const std::function<bool(const EnemyData&)>& pick) {
        int count = 0;
        for (const CoverGroupData& group : level.covers)
            count +=
                static_cast<int>(std::count_if(group.enemies.begin(), group.enemies.end(), pick));
        return count;
    }

    // Keyed by scene name. Lookups use at(), so a scene that was not loaded throws instead of
    // silently yielding an empty one.
    std::map<std::string, SceneLevelData> scenes;
};

TEST_F(ShippedContentTest, EveryFamilyAppearsWhereTheGameNeedsIt) {
    // A companion can belong to the soldier family too, so the family alone does not make an
    // enemy.
    const auto isSoldier = [](const EnemyData& e) {
        return e.family == EnemyFamily::Soldier && !e.companion;
    };
    // These are the chapter maps. Every level in them needs a soldier to fight, the levels of the
    // walker scene included; the endless map 7 is left out.
    for (int map : {0, 1, 2, 3, 4, 5}) {
        const SceneLevelData& scene = scenes.at(std::string(GameplaySceneOfMap(map)->scene));
        for (const LevelData& level : scene.Group(map)->levels)
            EXPECT_GT(Count(level, isSoldier), 0) << "map " << map << " level " << level.index + 1;
    }
    // Totals over all scenes: one such figure anywhere in the game is enough, unlike the soldiers,
    // which every chapter level must have.
    int npcs = 0, companions = 0;
    for (const auto& [name, scene] : scenes)
        for (const LevelGroupData& group : scene.groups)
            for (const LevelData& level : group.levels) {
                npcs +=
                    Count(level, [](const EnemyData& e) { return e.family == EnemyFamily::Npc; });
                companions += Count(level, [](const EnemyData& e) { return e.companion; });
            }
    EXPECT_GT(npcs, 0);
    EXPECT_GT(companions, 0);
    // Walkers: in a chapter scene and in the endless mode, with their bullet camera.
    EXPECT_TRUE(scenes.at("GamePlay").enemiesHandler);
    EXPECT_TRUE(scenes.at("Endless_Mode").enemiesHandler);
    EXPECT_TRUE(scenes.at("Endless_Mode").bulletMover);
    // The scene whose officers call in the next squad.
    EXPECT_TRUE(scenes.at("Dust2").desertLevelHandler);
}

// Only a chapter's first and last levels are compared, so a level in between may be easier than
// its neighbour. Each measure must be strictly higher at the end; equal values fail. All but the
// kill target look at cover groups alone, so in the walker chapter adding spawn points does not
// raise them.
TEST_F(ShippedContentTest, DifficultyRisesThroughEveryChapter) {
    for (int map : {0, 1, 2, 3, 4, 5}) {
        const auto& levels =
            scenes.at(std::string(GameplaySceneOfMap(map)->scene)).Group(map)->levels;
        const LevelData& first = levels.front();
        const LevelData& last = levels.back();
        const auto enemies = [&](const LevelData& l) {
            return Count(l, [](const EnemyData& e) { return !e.companion; });
        };
        // The highest hit points of a single enemy, not a sum, so a bigger crowd of weak enemies
        // does not count as tougher. Companions are skipped, and a level without enemies gives 0.
        const auto toughest = [&](const LevelData& l) {
            float most = 0;
            for (const auto& g : l.covers)
                for (const auto& e : g.enemies)
                    if (!e.companion) most = std::max(most, e.hitPoints);
            return most;
        };
        // Measured from the level's own start position, so moving the player's start changes the
        // result as much as moving an enemy does. Companions are included here.
        const auto farthest = [&](const LevelData& l) {
            float most = 0;
            for (const auto& g : l.covers)
                for (const auto& e : g.enemies)
                    most = std::max(most, (e.position - l.start.position).magnitude());
            return most;
        };
        const auto hiders = [&](const LevelData& l) {
            return Count(l, [](const EnemyData& e) { return e.crouchStandFire; });
        };
        SCOPED_TRACE("map " + std::to_string(map));
        EXPECT_GT(last.killTarget, first.killTarget);
        EXPECT_GT(enemies(last), enemies(first));
        EXPECT_GT(toughest(last), toughest(first));
        EXPECT_GT(farthest(last), farthest(first));
        EXPECT_GT(hiders(last), hiders(first));
    }
}

// A content file small enough to break one rule at a time: every level valid on its own.
SceneLevelData ValidScene(const std::string& scene) {
    SceneLevelData data;
    data.scene = scene;
    // Nothing is read from this path. It is the name problems are reported under, and the rule
    // test expects exactly this form.
    data.fileName = "data/levels/" + scene + ".json";
    data.tips = {"tip"};
    // The loading tip above and this zone are both required of every scene; cases below remove one
    // or the other.
    data.props.push_back({"gameOverZone", {0, 0, -5}, {4, 3, 2}, 0});
    // These two scenes need the walker handler and the bullet camera together: walkers without the
    // camera are a problem, and so are levels without walkers where the handler is present.
    const bool walkers = scene == "GamePlay" || scene == "Endless_Mode";
    data.enemiesHandler = data.bulletMover = walkers;
    for (const GameplaySceneInfo& info : GameplayScenes()) {
        if (info.scene != scene) continue;
        // One group for each map the scene serves. DustEnvironment serves two, and the case that
        // erases its second group expects map 2 to be reported missing.
        for (int map : info.maps) {
            LevelGroupData group{map, {}};
            // A group needs exactly 20 levels, so removing one is enough to break the rule.
            for (int i = 0; i < 20; ++i) {
                LevelData level;
                level.index = i;
                level.hitPoints = 100;
                EnemyData soldier;
                // The soldier stands 50 straight ahead of the start with nothing between them, so
                // the sight line is clear until a test puts something in it.
                soldier.position = {0, 0, 50};
                soldier.facing = 180;
                soldier.hitPoints = 100;
                level.covers.push_back({{soldier}});
                // One soldier for a target of one: the level has no enemy to spare, so raising the
                // target to 2 already breaks it.
                level.killTarget = 1;
                if (walkers) {
                    // The walker handler dictates the target for each level index, and the
                    // validator rejects another value. Index 1 gives 6, index 9 gives 15 and index
                    // 14 gives 20.
                    level.killTarget = EnemiesHandler::KillTarget(i);
                    WalkerData w;
                    w.alreadyCreated = 1;
                    // A single path with two waypoints, attacking at waypoint 1, the last. Path 1
                    // or waypoint 2 is therefore already out of range, which the cases below use.
                    w.paths.push_back({{{0, 0, 60}, {0, 0, 20}}, {1}, "Street"});
                    // Exactly as many spawn points as the target, set one unit apart in a row.
                    // Cutting index 14 from 20 to 19 therefore leaves too few.
                    for (int s = 0; s < level.killTarget; ++s)
                        w.spawnPoints.push_back({{static_cast<float>(s), 0, 80}, 0});
                    level.walkers = w;
                }
                group.levels.push_back(std::move(level));
            }
            data.groups.push_back(std::move(group));
        }
    }
    return data;
}

// One way to break a valid scene and the report it must cause. The label becomes part of the
// test's name, so it must be unique and made only of letters, digits or underscores.
struct RuleCase {
    const char* label;
    const char* scene;
    // Changes the scene in place. It should break one rule and leave the others satisfied, so that
    // the expected message is clearly its doing.
    std::function<void(SceneLevelData&)> breakIt;
    int map, level;  // where the problem must be reported (-1: the whole file or group)
    // Only a part of the message is given, so it may stop in mid-sentence where the rest does not
    // matter.
    const char* message;
};

class ContentRuleTest : public ::testing::TestWithParam<RuleCase> {};

// The scene is checked, broken and checked again.
TEST_P(ContentRuleTest, ReportsTheBrokenRuleWithItsPlace) {
    const RuleCase& c = GetParam();
    SceneLevelData data = ValidScene(c.scene);
    // If the untouched scene already had problems, finding one later would prove nothing, so the
    // test stops here.
    ASSERT_TRUE(ContentValidator::Check(data).empty())
        << ContentProblem::Lines(ContentValidator::Check(data));
    c.breakIt(data);
    const std::vector<ContentProblem> problems = ContentValidator::Check(data);
    // Place, text and file must all match in the same problem. Further problems are tolerated,
    // since one change can upset more than one rule.
    const bool found = std::any_of(problems.begin(), problems.end(), [&](const ContentProblem& p) {
        return p.map == c.map && p.level == c.level &&
               p.message.find(c.message) != std::string::npos &&
               p.file == "data/levels/" + std::string(c.scene) + ".json";
    });
    // Levels are counted from 0 in the data but printed from 1, so a whole-file or whole-group
    // case, with level -1, shows as level 0.
    EXPECT_TRUE(found) << "wanted map " << c.map << " level " << c.level + 1 << ": " << c.message
                       << "\ngot:\n"
                       << ContentProblem::Lines(problems);
}

// Returns a reference, so changes made through it land in the scene. The index counts from 0, and
// group is a position in the list, not a map number: DockYard's map 1 is group 0.
LevelData& Level(SceneLevelData& d, int index, int group = 0) {
    return d.groups[group].levels[index];
}

// Matches the soldier ValidScene places except for position and companion flag, so adding one
// brings in no other fault such as missing hit points.
EnemyData Soldier(Vector3 at, bool companion = false) {
    EnemyData e;
    e.position = at;
    e.facing = 180;
    e.hitPoints = 100;
    e.companion = companion;
    return e;
}

// In each case the two numbers after the lambda are the expected map and level index, or -1.
// Messages count cover groups and enemies from 1 but paths and waypoints from 0:
// spawnPoints[2].path = 1 is reported as spawn point 3 walking path 1, where only path 0 exists.
INSTANTIATE_TEST_SUITE_P(
    Cases, ContentRuleTest,
    ::testing::Values(
        RuleCase{"NineteenLevels", "DockYard", [](auto& d) { d.groups[0].levels.pop_back(); }, 1,
                 -1, "has 19 levels; a group needs 20"},
        RuleCase{"MissingMapGroup", "DustEnvironment",
                 [](auto& d) { d.groups.erase(d.groups.begin() + 1); }, -1, -1,
                 "needs exactly one level group for map 2"},
        RuleCase{"MapOfAnotherScene", "DockYard", [](auto& d) { d.groups[0].map = 3; }, 3, -1,
                 "the scene does not serve map 3"},
        RuleCase{"NoCoverGroups", "DockYard", [](auto& d) { Level(d, 4).covers.clear(); }, 1, 4,
                 "needs at least one cover group"},
        RuleCase{"EmptyCoverGroup", "DockYard",
                 [](auto& d) { Level(d, 7).covers.push_back({}); }, 1, 7, "cover group 2 is empty"},
        RuleCase{"TooFewEnemies", "DockYard", [](auto& d) { Level(d, 2).killTarget = 2; }, 1, 2,
                 "the counted enemies (1) do not reach the kill target 2"},
        RuleCase{"CompanionsDoNotCount", "DockYard",
                 [](auto& d) {
                     // The level now holds two figures, but the companion does not count. With the
                     // target raised to 2, the counted enemies stay at 1.
                     Level(d, 3).covers[0].enemies.push_back(Soldier({3, 0, 50}, true));
                     Level(d, 3).killTarget = 2;
                 },
                 1, 3, "the counted enemies (1) do not reach the kill target 2"},
        RuleCase{"CompanionBeforeTheLastGroup", "DockYard",
                 [](auto& d) {
                     // The companion joins the first group behind its soldier, which makes it
                     // enemy 2 in the message.
                     Level(d, 5).covers[0].enemies.push_back(Soldier({3, 0, 50}, true));
                     // Adding a second group is what breaks the rule: the first is no longer the
                     // last, and a companion is accepted only there. The kill target stays at 1,
                     // so it is still reached.
                     Level(d, 5).covers.push_back({{Soldier({0, 0, 60})}});
                 },
                 1, 5, "cover group 1 enemy 2 is never counted for its group"},
        RuleCase{"EndlessSoldiersDoNotCount", "Endless_Mode",
                 [](auto& d) { Level(d, 0).walkers->spawnPoints.resize(3); }, 7, 0,
                 "the counted enemies (3) do not reach the kill target 4"},
        RuleCase{"EndlessLevelsShareTheStart", "Endless_Mode",
                 [](auto& d) { Level(d, 9).start.position = {5, 0, 0}; }, 7, 9,
                 "an endless level starts where the first one does"},
        RuleCase{"WalkerTargetFromTheHandler", "GamePlay",
                 [](auto& d) { Level(d, 9).killTarget = 14; }, 5, 9,
                 "the walker handler sets the kill target 15 for this level, not 14"},
        RuleCase{"TooFewSpawnPoints", "GamePlay",
                 [](auto& d) { Level(d, 14).walkers->spawnPoints.resize(19); }, 5, 14,
                 "has 19 walker spawn points for a kill target of 20"},
        RuleCase{"NoWalkerStanding", "GamePlay",
                 [](auto& d) { Level(d, 1).walkers->alreadyCreated = 0; }, 5, 1,
                 "alreadyCreated must be between 1 and the spawn point count 6"},
        RuleCase{"TooManyWalkersAtOnce", "GamePlay",
                 [](auto& d) { Level(d, 10).walkers->alreadyCreated = 4; }, 5, 10,
                 "more than 3 bodies at once"},
        RuleCase{"CrowdedLevelAllowsFive", "GamePlay",
                 [](auto& d) { Level(d, 11).walkers->alreadyCreated = 6; }, 5, 11,
                 "more than 5 bodies at once"},
        RuleCase{"SpawnPathOutOfRange", "GamePlay",
                 [](auto& d) { Level(d, 3).walkers->spawnPoints[2].path = 1; }, 5, 3,
                 "walker spawn point 3 walks path 1, but there is 1 path (0 to 0)"},
        RuleCase{"AttackWaypointOutOfRange", "GamePlay",
                 [](auto& d) { Level(d, 6).walkers->paths[0].attackAt = {2}; }, 5, 6,
                 "walker path 0 attacks at waypoint 2, but there are 2 points (0 to 1)"},
        RuleCase{"OnePointPath", "GamePlay",
                 [](auto& d) { Level(d, 6).walkers->paths[0].points.pop_back(); }, 5, 6,
                 "walker path 0 needs at least two points"},
        RuleCase{"WalkersWithoutBulletCamera", "GamePlay",
                 [](auto& d) { d.bulletMover = false; }, -1, -1,
                 "walkers need a bullet camera"},
        RuleCase{"WalkerLevelWithoutWalkers", "GamePlay",
                 [](auto& d) { Level(d, 8).walkers.reset(); }, 5, 8,
                 "needs walkers: the scene has the walker handler"},
        RuleCase{"WalkersWithoutTheirHandler", "DockYard",
                 [](auto& d) { Level(d, 8).walkers = WalkerData{}; }, 1, 8,
                 "has walkers, which need \"enemiesHandler\": true"},
        RuleCase{"WalkerInACoverGroupWithoutPath", "GamePlay",
                 [](auto& d) {
                     // Added behind the soldier already in the group, so it is reported as enemy
                     // 2. The scene does have the walker handler; only path 3 is wrong, as the
                     // level has just path 0.
                     EnemyData walker;
                     walker.family = EnemyFamily::Walker;
                     walker.path = 3;
                     Level(d, 2).covers[0].enemies.push_back(walker);
                 },
                 5, 2, "cover group 1 enemy 2 walks path 3, but there is 1 path"},
        RuleCase{"ReinforcementsWithoutTheirHandler", "DockYard",
                 [](auto& d) { Level(d, 12).covers[0].enemies[0].callsReinforcements = true; }, 1,
                 12, "calls reinforcements, which needs \"desertLevelHandler\": true"},
        RuleCase{"EnemyWithoutHitPoints", "DockYard",
                 [](auto& d) { Level(d, 0).covers[0].enemies[0].hitPoints = 0; }, 1, 0,
                 "cover group 1 enemy 1 needs positive hit points"},
        RuleCase{"PlayerWithoutHitPoints", "DockYard", [](auto& d) { Level(d, 19).hitPoints = 0; },
                 1, 19, "the player's hit points must be at least 1"},
        RuleCase{"WallInTheSightLine", "DockYard",
                 [](auto& d) { d.geometry.push_back({"building", {0, 0, 25}, {10, 4, 2}, 0, "Shed"}); }, 1,
                 0, "cover group 1 enemy 1 cannot be seen from the start point (the building Shed"},
        RuleCase{"NoTips", "Dust2", [](auto& d) { d.tips.clear(); }, -1, -1,
                 "needs at least one loading tip"},
        RuleCase{"NoGameOverZone", "Dust2", [](auto& d) { d.props.clear(); }, -1, -1,
                 "needs a game-over zone"},
        RuleCase{"UnknownScene", "Dust2",
                 [](auto& d) { d.fileName = "data/levels/Dust2.json"; d.scene = "Dust3"; }, -1,
                 -1, "\"Dust3\" is no gameplay scene"}),
    [](const auto& info) { return std::string(info.param.label); });

// A sight line that passes beside a turned box, or over a low one, is clear.
TEST(ContentValidatorTest, SightLinesPassBesideAndOverCover) {
    // The sight line runs along x = 0 from the start to the soldier at z = 50, and both obstacles
    // stand halfway, at z = 25. If the wall's turn were ignored, its 10 m would reach from x = -2
    // to 8 and block the view, so a clear result shows that the turn is honoured.
    SceneLevelData data = ValidScene("DockYard");
    // Turned 90 degrees, the 10 m long wall runs along the sight line, 3 m to its side.
    data.geometry.push_back({"wall", {3, 0, 25}, {10, 4, 0.5f}, 90, "YardWall"});
    // Lower than the eye and the head: the line passes over it.
    data.geometry.push_back({"sandbags", {0, 0, 25}, {4, 1.2f, 1}, 0, "Sandbags"});
    EXPECT_TRUE(ContentValidator::Check(data).empty())
        << ContentProblem::Lines(ContentValidator::Check(data));
    // The last piece added is the sandbags. Raising them from 1.2 to 1.7 is the only change, so it
    // must be their height that now blocks the view, and that let it pass before.
    data.geometry.back().size.y = 1.7f;
    EXPECT_FALSE(ContentValidator::Check(data).empty());
}

// Two scenes are spoiled in different ways, one absent and one with broken JSON, while the rest
// are real copies. CheckAll must go on past the first bad file to report both.
TEST(ContentValidatorTest, CheckAllNamesAMissingOrDamagedFile) {
    // The process id keeps test runs going on at the same time out of each other's directory.
    const std::filesystem::path dir =
        std::filesystem::temp_directory_path() / ("levels-test-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir / "levels");
    // DockYard is never written, which makes it the missing file. Dust2 is left out here because a
    // damaged version is written next.
    for (const GameplaySceneInfo& info : GameplayScenes())
        if (info.scene != "DockYard" && info.scene != "Dust2")
            std::filesystem::copy_file(LevelDataPath(info.scene), LevelDataPath(info.scene, dir));
    { std::ofstream(LevelDataPath("Dust2", dir)) << "{\"scene\": \"Dust2\", \"groups\": [}"; }
    const std::vector<ContentProblem> problems = ContentValidator::CheckAll(dir);
    // The problems are already collected with their text, so the directory can go before the
    // results are examined, and a failed expectation leaves nothing behind.
    std::filesystem::remove_all(dir);
    const std::string text = ContentProblem::Lines(problems);
    EXPECT_THAT(text, HasSubstr(LevelDataPath("DockYard", dir).string()));
    // A parse error also carries its line number. The damaged text is a single line, so that
    // number must be 1.
    EXPECT_THAT(text, HasSubstr(LevelDataPath("Dust2", dir).string() + ":1:"));
    // Exactly one problem for each spoiled file: the copied scenes add none, and neither bad file
    // is reported twice.
    EXPECT_EQ(problems.size(), 2u) << text;
}

}  // namespace
