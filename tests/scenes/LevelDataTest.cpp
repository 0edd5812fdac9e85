/*
 * Checks how a level file's text becomes level data, and how exactly its mistakes are reported.
 * One good document, made of a shared place and a single level, is the base: the first tests read
 * the resolved values from it, and the error tests change one piece of its text and compare the
 * message. Messages name the file and then a pointer to the faulty member, with the map and level
 * in front of the pointer when the fault lies inside a level. The last test leaves parsing aside
 * and checks the cover block derived from a soldier's position and facing.
 */
#include "scenes/LevelData.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

using ::testing::HasSubstr;
using ::testing::StartsWith;

namespace {

// A place with two starts, three posts and two routes, and one level that uses them;
// `level` replaces the level's text so a case can break one member.
std::string Document(const std::string& level) {
    // The order of the entries counts, because error pointers index into these arrays: Wall is
    // /posts/0 and Beside is /posts/3. The level text lands at /groups/0/levels/0, in the group
    // for map 1.
    return R"({"scene": "DockYard", "tips": ["tip"],
      "geometry": [{"name": "Shed", "kind": "building", "position": [0, 0, 300], "size": [20, 10, 20], "facing": 45}],
      "props": [{"kind": "water", "position": [0, -0.5, 330], "size": [400, 1, 60]}],
      "starts": [{"name": "Gate", "position": [0, 0, 0], "facing": 0,
                  "props": [{"kind": "gameOverZone", "position": [0, 0, -5]}]},
                 {"name": "Roof", "position": [10, 6, 0], "facing": 90}],
      "posts": [{"name": "Wall", "position": [0, 0, 40], "cover": "sandbags"},
                {"name": "Yard", "position": [40, 0, 0], "patrol": [[40, 0, 0], [40, 0, 9]]},
                {"name": "Window", "position": [-30, 3.5, 30], "facing": 120, "cover": "wall"},
                {"name": "Beside", "position": [2, 0, 1]}],
      "routes": [{"name": "Street", "spawn": [0, 0, 80], "points": [[0, 0, 70], [0, 0, 30]], "attackAt": [1]},
                 {"name": "Alley", "spawn": [20, 0, 80], "points": [[20, 0, 60], [5, 0, 20]]}],
      "groups": [{"map": 1, "levels": [)" +
           level + "]}]}";
}

// The error cases search this text literally, so a change in spacing or wording here must be
// carried over to them. Each inner array of "covers" is one group, and each entry in it is a post
// name followed by words that set up the enemy there.
const char* kLevel = R"({
    "start": "Gate", "killTarget": 2, "hitPoints": 150, "claimWeapon": true,
    "soldierHitPoints": 120, "npcHitPoints": 80,
    "covers": [["Wall peek calls", "Yard npc"], ["Window hp=300", "Beside mate"]],
    "walkers": {"alreadyCreated": 1, "routes": ["Street", "Alley"]},
    "objective": "Yard",
    "props": [{"kind": "coin", "position": [2, 0, 3]}]})";

TEST(LevelDataTest, ResolvesTheLevelTableAgainstThePlace) {
    const auto data = ParseLevelData(Document(kLevel), "DockYard.json");
    // Must stop the test on failure, as everything below reads through the parsed value.
    ASSERT_TRUE(data.Ok()) << data.Error();
    EXPECT_EQ(data->scene, "DockYard");
    ASSERT_EQ(data->geometry.size(), 1u);
    EXPECT_EQ(data->geometry[0].name, "Shed");
    EXPECT_EQ(data->geometry[0].size, Vector3(20, 10, 20));
    EXPECT_EQ(data->place.posts.size(), 4u);
    ASSERT_NE(data->Group(1), nullptr);
    // Groups are looked up by their map number, not by index: the only group sits at index 0 but
    // answers to 1.
    EXPECT_EQ(data->Group(0), nullptr);
    const LevelData& level = data->Group(1)->levels.at(0);
    EXPECT_EQ(level.startName, "Gate");
    EXPECT_EQ(level.start.position, Vector3(0, 0, 0));
    EXPECT_EQ(level.killTarget, 2);
    EXPECT_TRUE(level.claimWeapon);

    ASSERT_EQ(level.covers.size(), 2u);
    const EnemyData& wall = level.covers[0].enemies.at(0);
    EXPECT_EQ(wall.post, "Wall");
    EXPECT_EQ(wall.family, EnemyFamily::Soldier);
    EXPECT_TRUE(wall.crouchStandFire);
    EXPECT_TRUE(wall.callsReinforcements);
    EXPECT_EQ(wall.cover, CoverKind::Sandbags);
    // Comes from "soldierHitPoints"; the level's plain "hitPoints" of 150 belongs to the player.
    EXPECT_EQ(wall.hitPoints, 120);
    EXPECT_NEAR(wall.facing, 180, 1e-3);  // posts without a facing look at the start
    const EnemyData& yard = level.covers[0].enemies.at(1);
    EXPECT_EQ(yard.family, EnemyFamily::Npc);
    EXPECT_EQ(yard.hitPoints, 80);
    EXPECT_EQ(yard.patrol.size(), 2u);
    // Seen from (40, 0, 0) the start lies along -x. Facing 0 looks along +z and 90 along +x, so
    // this is -90; the equal angle 270 would fail here.
    EXPECT_NEAR(yard.facing, -90, 1e-3);
    const EnemyData& window = level.covers[1].enemies.at(0);
    // The entry's own hp=300 wins over the level's 120 for soldiers.
    EXPECT_EQ(window.hitPoints, 300);
    EXPECT_EQ(window.facing, 120);  // the post's own facing wins
    EXPECT_EQ(window.position, Vector3(-30, 3.5f, 30));
    const EnemyData& mate = level.covers[1].enemies.at(1);
    EXPECT_TRUE(mate.companion);
    // Turning towards the start, as the enemies do, would give about -117 from (2, 0, 1).
    EXPECT_EQ(mate.facing, 0);  // looks where the player looks

    // Spawn points for the kill target and two more, the routes taken in turn, and each
    // route's later walkers further back along the way in.
    ASSERT_TRUE(level.walkers.has_value());
    const WalkerData& walkers = *level.walkers;
    ASSERT_EQ(walkers.paths.size(), 2u);
    EXPECT_EQ(walkers.paths[0].name, "Street");
    EXPECT_EQ(walkers.paths[0].attackAt, std::vector<int>{1});
    ASSERT_EQ(walkers.spawnPoints.size(), 4u);
    EXPECT_EQ(walkers.spawnPoints[0].position, Vector3(0, 0, 80));
    // Two routes taken in turn give the paths 0, 1, 0, 1 for the four spawn points, that is kill
    // target 2 plus 2.
    EXPECT_EQ(walkers.spawnPoints[1].path, 1);
    EXPECT_EQ(walkers.spawnPoints[2].path, 0);
    // The third walker is the second one on Street. That route runs from z = 80 towards 70, so
    // further back means a larger z, here by 3 units.
    EXPECT_NEAR(walkers.spawnPoints[2].position.z, 83, 1e-3);

    // The start's props, the level's, and the objective zone at the named post.
    ASSERT_EQ(level.props.size(), 3u);
    EXPECT_EQ(level.props[0].kind, "gameOverZone");
    EXPECT_EQ(level.props[1].kind, "coin");
    EXPECT_EQ(level.props[2].kind, "monsterTrigger");
    // The zone takes its position from the post Yard that "objective" names.
    EXPECT_EQ(level.props[2].position, Vector3(40, 0, 0));
}

TEST(LevelDataTest, TheObjectiveDefaultsToTheFirstPost) {
    std::string level = kLevel;
    // The 20 characters are the whole member with its comma, so the rest stays valid JSON. The
    // zone is the last prop added, which is why back() finds it below, now at the first post,
    // Wall.
    level.replace(level.find("\"objective\": \"Yard\","), 20, "");
    const auto data = ParseLevelData(Document(level), "DockYard.json");
    ASSERT_TRUE(data.Ok()) << data.Error();
    EXPECT_EQ(data->Group(1)->levels.at(0).props.back().position, Vector3(0, 0, 40));
}

// One edit to the good level and the message it must cause. The edit replaces the first match of
// `from`, so that text has to be specific enough to hit the intended member.
struct BrokenLevelCase {
    const char* label;
    std::string from, to;  // the change made to the good level's text
    // Empty when the level object itself is at fault, as with a missing member, which has no place
    // of its own to point to.
    const char* where;     // the pointer under the level
    const char* problem;
};

class LevelDataErrorTest : public ::testing::TestWithParam<BrokenLevelCase> {};

TEST_P(LevelDataErrorTest, NamesFileLevelPointerAndProblem) {
    const BrokenLevelCase& c = GetParam();
    std::string level = kLevel;
    const size_t at = level.find(c.from);
    // Without this check a case whose text no longer occurs in the level would have nothing to
    // replace.
    ASSERT_NE(at, std::string::npos) << c.from;
    level.replace(at, c.from.size(), c.to);
    const auto data = ParseLevelData(Document(level), "DockYard.json");
    ASSERT_FALSE(data.Ok());
    // The level is counted from 1 in the words and from 0 in the pointer, so "level 1" and
    // "levels/0" are the same one. The whole message is compared, not just a part.
    EXPECT_EQ(data.Error(), std::string("DockYard.json: map 1 level 1: /groups/0/levels/0") +
                                c.where + ": " + c.problem);
}

// Where the blame falls is part of each case. A zero "npcHitPoints" is reported at the member, but
// a missing one at /covers/0/1, the entry whose "npc" word needs it. Numbers such as 1e20 are
// valid JSON and must be turned down by the range check, and a soldier's 1e20 gets a different
// message from an NPC's 0, which lies inside the range but is not positive.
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
        BrokenLevelCase{"FlagAsNumber", "\"claimWeapon\": true", "\"claimWeapon\": 1",
                        "/claimWeapon", "expected true or false"},
        BrokenLevelCase{"UnknownStart", "\"start\": \"Gate\"", "\"start\": \"Tower\"", "/start",
                        "unknown start \"Tower\""},
        BrokenLevelCase{"UnknownPost", "\"Wall peek calls\"", "\"Wal peek calls\"", "/covers/0/0",
                        "unknown post \"Wal\""},
        BrokenLevelCase{"UnknownWord", "\"Wall peek calls\"", "\"Wall crouch\"", "/covers/0/0",
                        "unknown word \"crouch\" (known: peek, npc, calls, mate, hp=N)"},
        BrokenLevelCase{"EmptyEntry", "\"Wall peek calls\"", "\" \"", "/covers/0/0",
                        "expected a post name and its words"},
        BrokenLevelCase{"PeekingNpc", "\"Yard npc\"", "\"Yard npc peek\"", "/covers/0/1",
                        "an NPC neither peeks, calls nor fights on the player's side"},
        BrokenLevelCase{"BadHitPoints", "\"Window hp=300\"", "\"Window hp=-3\"", "/covers/1/0",
                        "\"hp=-3\": hit points must be a positive number up to 100000"},
        BrokenLevelCase{"HitPointsText", "\"Window hp=300\"", "\"Window hp=lots\"", "/covers/1/0",
                        "\"hp=lots\": hit points must be a positive number up to 100000"},
        BrokenLevelCase{"HugeHitPoints", "\"Window hp=300\"", "\"Window hp=1e20\"", "/covers/1/0",
                        "\"hp=1e20\": hit points must be a positive number up to 100000"},
        BrokenLevelCase{"HugeSoldierHitPoints", "\"soldierHitPoints\": 120",
                        "\"soldierHitPoints\": 1e20", "/soldierHitPoints",
                        "hit points must lie within 0 .. 100000"},
        BrokenLevelCase{"ZeroNpcHitPoints", "\"npcHitPoints\": 80", "\"npcHitPoints\": 0",
                        "/npcHitPoints", "hit points must be positive"},
        BrokenLevelCase{"NoPlayerHitPoints", "\"hitPoints\": 150", "\"hitPoints\": 0", "/hitPoints",
                        "the player's hit points must lie within 1 .. 100000"},
        BrokenLevelCase{"FarProp", "[2, 0, 3]", "[2e9, 0, 3]", "/props/0/position/0",
                        "a coordinate must lie within -10000 .. 10000"},
        BrokenLevelCase{"NoNpcHitPoints", ", \"npcHitPoints\": 80", "", "/covers/0/1",
                        "the level gives no \"npcHitPoints\" for post \"Yard\""},
        BrokenLevelCase{"UnknownRoute", "[\"Street\", \"Alley\"]", "[\"Street\", \"Lane\"]",
                        "/walkers/routes/1", "unknown route \"Lane\""},
        BrokenLevelCase{"NoRoutes", "[\"Street\", \"Alley\"]", "[]", "/walkers/routes",
                        "a walker wave needs at least one route"},
        BrokenLevelCase{"SpawnCountText", "\"alreadyCreated\": 1", "\"alreadyCreated\": \"one\"",
                        "/walkers/alreadyCreated", "expected an integer"},
        BrokenLevelCase{"UnknownObjective", "\"objective\": \"Yard\"", "\"objective\": \"Hill\"",
                        "/objective", "unknown post \"Hill\""}),
    [](const auto& info) { return std::string(info.param.label); });

// The level stays good in these cases and only the place around it is broken, so the messages
// carry no map or level.
TEST(LevelDataTest, ThePlaceIsCheckedBeforeItsLevels) {
    struct Case {
        const char* from;
        const char* to;
        const char* error;
    };
    // A name used twice is reported at the later entry, /posts/3, not at the first. A coordinate
    // out of range is reported at its own index, size/2, while an array of the wrong length is
    // reported as a whole.
    for (const Case& c : {
             Case{"{\"name\": \"Beside\", \"position\": [2, 0, 1]}",
                  "{\"name\": \"Wall\", \"position\": [2, 0, 1]}",
                  "DockYard.json: /posts/3: the name \"Wall\" is used twice"},
             Case{"\"cover\": \"sandbags\"", "\"cover\": \"tree\"",
                  "DockYard.json: /posts/0/cover: unknown cover \"tree\" (known: none, wall, "
                  "crate, sandbags)"},
             Case{"\"spawn\": [0, 0, 80], ", "",
                  "DockYard.json: /routes/0: missing member \"spawn\""},
             Case{"\"facing\": 120", "\"facing\": 1e20",
                  "DockYard.json: /posts/2/facing: a facing must lie within -360 .. 360"},
             Case{"\"size\": [20, 10, 20]", "\"size\": [20, 10, 2e9]",
                  "DockYard.json: /geometry/0/size/2: a coordinate must lie within -10000 .. "
                  "10000"},
             Case{"\"position\": [10, 6, 0]", "\"position\": [10, 6]",
                  "DockYard.json: /starts/1/position: expected an array of three numbers [x, y, "
                  "z]"},
         }) {
        std::string document = Document(kLevel);
        // The first match counts here too: the spawn that gets removed is Street's, hence
        // /routes/0 in the message.
        const size_t at = document.find(c.from);
        ASSERT_NE(at, std::string::npos) << c.from;
        document.replace(at, std::string(c.from).size(), c.to);
        const auto data = ParseLevelData(document, "DockYard.json");
        ASSERT_FALSE(data.Ok()) << c.from;
        EXPECT_EQ(data.Error(), c.error);
    }
}

TEST(LevelDataTest, UnknownPropKindListsTheKnownKinds) {
    std::string level = kLevel;
    // Edits the level before it goes into the document, whose own props come earlier and have
    // kinds too. The 14 characters cover the member's name and its value.
    level.replace(level.find("\"kind\": \"coin\""), 14, "\"kind\": \"chest\"");
    const auto data = ParseLevelData(Document(level), "DockYard.json");
    ASSERT_FALSE(data.Ok());
    // Only the start is compared, so kinds may be added to the end of the known list without
    // breaking this test.
    EXPECT_THAT(data.Error(),
                StartsWith("DockYard.json: map 1 level 1: /groups/0/levels/0/props/0/kind: "
                           "unknown prop kind \"chest\" (known: coin, barrel,"));
}

TEST(LevelDataTest, SceneMembersAreCheckedOutsideLevels) {
    // The second argument is just the name used in messages; the text is parsed from memory and no
    // x.json is needed. An empty "groups" list is no error that would hide the one expected here.
    const auto data =
        ParseLevelData(R"({"scene": "DockYard", "groups": [], "bulletMover": "yes"})", "x.json");
    ASSERT_FALSE(data.Ok());
    EXPECT_EQ(data.Error(), "x.json: /bulletMover: expected true or false");
    // The height of 0 lies within the coordinate range but is no usable size, and the message
    // points to the whole size instead of the one number.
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
    // A file that cannot be read comes back as an error with its full path, not as an exception or
    // an empty level.
    const auto loaded = LoadLevelData(missing);
    ASSERT_FALSE(loaded.Ok());
    EXPECT_THAT(loaded.Error(), HasSubstr(missing.string()));
}

// Facing 90 moves the block along x only: from (10, 0, 10) it lands at x = 10 + kCoverDistance
// with z still 10. The positions are compared with a small tolerance because the direction is a
// rounded floating-point value.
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
    // A soldier without cover still yields a block, so a caller has to look at its kind before
    // building anything from it.
    EXPECT_EQ(CoverBlock(soldier).kind, "none");
}

}  // namespace
