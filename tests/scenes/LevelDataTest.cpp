#include "scenes/LevelData.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

using ::testing::HasSubstr;
using ::testing::StartsWith;

namespace {

// One level with a soldier and an NPC, a walker section and a prop; `level` replaces the
// level's text so a case can break one member.
std::string Document(const std::string& level) {
    return R"({"scene": "DockYard", "tips": ["tip"],
      "geometry": [{"kind": "building", "position": [0, 0, 300], "size": [20, 10, 20], "facing": 45}],
      "props": [{"kind": "water", "position": [0, -0.5, 330], "size": [400, 1, 60]}],
      "groups": [{"map": 1, "levels": [)" +
           level + "]}]}";
}

const char* kLevel = R"({
    "start": {"position": [1, 2, 3], "facing": 90},
    "killTarget": 2, "hitPoints": 150, "claimWeapon": true,
    "covers": [{"enemies": [
        {"family": "soldier", "position": [0, 0, 40], "facing": 180, "hitPoints": 120,
         "crouchStandFire": true, "cover": "sandbags", "callsReinforcements": true},
        {"family": "npc", "position": [5, 0, 45], "facing": 180, "hitPoints": 80,
         "patrol": [[5, 0, 45], [9, 0, 45]]},
        {"family": "walker", "position": [0, 0, 60], "facing": 180, "path": 0}]}],
    "walkers": {"alreadyCreated": 1, "spawnPoints": [{"position": [0, 0, 80], "path": 0}],
                "paths": [{"points": [[0, 0, 70], [0, 0, 30]], "attackAt": [1]}]},
    "props": [{"kind": "coin", "position": [2, 0, 3]}]})";

TEST(LevelDataTest, ReadsEveryMember) {
    const auto data = ParseLevelData(Document(kLevel), "DockYard.json");
    ASSERT_TRUE(data.Ok()) << data.Error();
    EXPECT_EQ(data->scene, "DockYard");
    ASSERT_EQ(data->geometry.size(), 1u);
    EXPECT_EQ(data->geometry[0].size, Vector3(20, 10, 20));
    EXPECT_EQ(data->geometry[0].facing, 45);
    ASSERT_EQ(data->props.size(), 1u);
    EXPECT_EQ(data->props[0].kind, "water");
    ASSERT_NE(data->Group(1), nullptr);
    EXPECT_EQ(data->Group(0), nullptr);
    const LevelData& level = data->Group(1)->levels.at(0);
    EXPECT_EQ(level.start.position, Vector3(1, 2, 3));
    EXPECT_EQ(level.start.facing, 90);
    EXPECT_EQ(level.killTarget, 2);
    EXPECT_EQ(level.hitPoints, 150);
    EXPECT_TRUE(level.claimWeapon);
    const auto& enemies = level.covers.at(0).enemies;
    ASSERT_EQ(enemies.size(), 3u);
    EXPECT_EQ(enemies[0].family, EnemyFamily::Soldier);
    EXPECT_TRUE(enemies[0].crouchStandFire);
    EXPECT_FALSE(enemies[0].companion);
    EXPECT_EQ(enemies[0].cover, CoverKind::Sandbags);
    EXPECT_TRUE(enemies[0].callsReinforcements);
    EXPECT_EQ(enemies[0].hitPoints, 120);
    EXPECT_EQ(enemies[1].family, EnemyFamily::Npc);
    EXPECT_EQ(enemies[1].patrol.size(), 2u);
    EXPECT_EQ(enemies[2].family, EnemyFamily::Walker);
    EXPECT_EQ(enemies[2].path, 0);
    ASSERT_TRUE(level.walkers.has_value());
    EXPECT_EQ(level.walkers->alreadyCreated, 1);
    EXPECT_EQ(level.walkers->spawnPoints.at(0).position, Vector3(0, 0, 80));
    EXPECT_EQ(level.walkers->paths.at(0).attackAt, std::vector<int>{1});
    EXPECT_EQ(level.props.at(0).kind, "coin");
}

struct BrokenLevelCase {
    const char* label;
    std::string from, to;  // the change made to the good level's text
    const char* where;     // the pointer under the level
    const char* problem;
};

class LevelDataErrorTest : public ::testing::TestWithParam<BrokenLevelCase> {};

TEST_P(LevelDataErrorTest, NamesFileLevelPointerAndProblem) {
    const BrokenLevelCase& c = GetParam();
    std::string level = kLevel;
    const size_t at = level.find(c.from);
    ASSERT_NE(at, std::string::npos) << c.from;
    level.replace(at, c.from.size(), c.to);
    const auto data = ParseLevelData(Document(level), "DockYard.json");
    ASSERT_FALSE(data.Ok());
    EXPECT_EQ(data.Error(), std::string("DockYard.json: map 1 level 1: /groups/0/levels/0") +
                                c.where + ": " + c.problem);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, LevelDataErrorTest,
    ::testing::Values(
        BrokenLevelCase{"KillTargetText", "\"killTarget\": 2", "\"killTarget\": \"2\"",
                        "/killTarget", "expected an integer"},
        BrokenLevelCase{"KillTargetFraction", "\"killTarget\": 2", "\"killTarget\": 2.5",
                        "/killTarget", "expected an integer"},
        BrokenLevelCase{"MissingHitPoints", "\"hitPoints\": 150, ", "", "",
                        "missing member \"hitPoints\""},
        BrokenLevelCase{"UnknownLevelMember", "\"claimWeapon\": true",
                        "\"claimWeapon\": true, \"boss\": 1", "/boss", "unknown member \"boss\""},
        BrokenLevelCase{"ShortPosition", "[0, 0, 40]", "[0, 40]", "/covers/0/enemies/0/position",
                        "expected an array of three numbers [x, y, z]"},
        BrokenLevelCase{"UnknownFamily", "\"family\": \"npc\"", "\"family\": \"tank\"",
                        "/covers/0/enemies/1/family",
                        "unknown enemy family \"tank\" (known: soldier, npc, walker)"},
        BrokenLevelCase{"CompanionNpc", "\"hitPoints\": 80,",
                        "\"hitPoints\": 80, \"companion\": true,", "/covers/0/enemies/1/companion",
                        "member \"companion\" does not apply to this enemy family"},
        BrokenLevelCase{"WalkerHitPoints", "\"facing\": 180, \"path\": 0",
                        "\"facing\": 180, \"path\": 0, \"hitPoints\": 5",
                        "/covers/0/enemies/2/hitPoints",
                        "member \"hitPoints\" does not apply to this enemy family"},
        BrokenLevelCase{"WalkerWithoutPath", ", \"path\": 0}]}]", "}]}]", "/covers/0/enemies/2",
                        "missing member \"path\""},
        BrokenLevelCase{"SoldierWithoutHitPoints", "\"hitPoints\": 120,", "", "/covers/0/enemies/0",
                        "missing member \"hitPoints\""},
        BrokenLevelCase{"UnknownCover", "\"cover\": \"sandbags\"", "\"cover\": \"tree\"",
                        "/covers/0/enemies/0/cover",
                        "unknown cover \"tree\" (known: none, wall, crate, sandbags)"},
        BrokenLevelCase{"FlagAsNumber", "\"claimWeapon\": true", "\"claimWeapon\": 1",
                        "/claimWeapon", "expected true or false"},
        BrokenLevelCase{"SpawnPointText", "\"alreadyCreated\": 1", "\"alreadyCreated\": \"one\"",
                        "/walkers/alreadyCreated", "expected an integer"}),
    [](const auto& info) { return std::string(info.param.label); });

TEST(LevelDataTest, UnknownPropKindListsTheKnownKinds) {
    std::string level = kLevel;
    level.replace(level.find("\"kind\": \"coin\""), 14, "\"kind\": \"chest\"");
    const auto data = ParseLevelData(Document(level), "DockYard.json");
    ASSERT_FALSE(data.Ok());
    EXPECT_THAT(data.Error(),
                StartsWith("DockYard.json: map 1 level 1: /groups/0/levels/0/props/0/kind: "
                           "unknown prop kind \"chest\" (known: coin, barrel,"));
}

TEST(LevelDataTest, SceneMembersAreCheckedOutsideLevels) {
    const auto data =
        ParseLevelData(R"({"scene": "DockYard", "groups": [], "bulletMover": "yes"})", "x.json");
    ASSERT_FALSE(data.Ok());
    EXPECT_EQ(data.Error(), "x.json: /bulletMover: expected true or false");
    const auto sizes = ParseLevelData(
        R"({"scene": "D", "groups": [], "geometry": [{"kind": "rock", "position": [0,0,0],
            "size": [1, 0, 1]}]})",
        "x.json");
    ASSERT_FALSE(sizes.Ok());
    EXPECT_EQ(sizes.Error(), "x.json: /geometry/0/size: sizes must be positive");
}

TEST(LevelDataTest, SyntaxErrorsAndMissingFilesNameTheFile) {
    const auto syntax = ParseLevelData("{\"scene\": \"DockYard\",\n}", "data/levels/DockYard.json");
    ASSERT_FALSE(syntax.Ok());
    EXPECT_THAT(syntax.Error(), StartsWith("data/levels/DockYard.json:2:1: "));
    const std::filesystem::path missing =
        std::filesystem::temp_directory_path() / "no-such-dir" / "Dust2.json";
    const auto loaded = LoadLevelData(missing);
    ASSERT_FALSE(loaded.Ok());
    EXPECT_THAT(loaded.Error(), HasSubstr(missing.string()));
}

TEST(LevelDataTest, CoverStandsInFrontOfTheSoldier) {
    EnemyData soldier;
    soldier.position = {10, 0, 10};
    soldier.facing = 90;  // looks along +x
    soldier.cover = CoverKind::Wall;
    const BlockData wall = CoverBlock(soldier);
    EXPECT_EQ(wall.kind, "wall");
    EXPECT_NEAR(wall.position.x, 10 + kCoverDistance, 1e-4);
    EXPECT_NEAR(wall.position.z, 10, 1e-4);
    EXPECT_EQ(wall.facing, 90);
    // Cover hides a crouched soldier and leaves a standing one's head in sight.
    EXPECT_GT(wall.size.y, kEnemyHeadHeight - 0.8f);
    EXPECT_LT(wall.size.y, kEnemyHeadHeight);
    soldier.cover = CoverKind::None;
    EXPECT_EQ(CoverBlock(soldier).kind, "none");
}

}  // namespace
