#pragma once
// LevelData: the content of the gameplay scenes, one file per scene in data/levels/
// (<SceneName>.json, described in docs/content.md). A file holds the place the scene is:
// its geometry and props, the named start points the player fights from, the named posts
// where enemies stand and the walkers' named routes; which handlers the scene carries; and
// one 20-level group per map it serves. A level is a designer's table: its start point, the
// kill target, the player's hit points, the weapon-claim flag, the cover groups as lists of
// posts (each with the family and habits of who stands there), the routes its walkers take
// and its own props. Loading resolves every name, so a LevelData holds the enemies, paths
// and spawn points themselves, and the names they came from for messages.
//
// Loading is strict: an unknown member, a wrong type or a missing value is an error whose
// message names the file, the map and level where it sits, the JSON pointer and what is
// wrong ("DockYard.json: map 1 level 4: /groups/0/levels/3/killTarget: expected an
// integer"). Whether the content makes playable levels is the ContentValidator's job.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/JsonFile.h"
#include "platform/math/Vector3.h"

enum class EnemyFamily { Soldier, Npc, Walker };
// What stands in front of a soldier (toward where it faces).
enum class CoverKind { None, Wall, Crate, Sandbags };

// A solid box of the scene: its base centre, size and turn about the vertical axis.
struct BlockData {
    std::string kind;  // ground, building, wall, crate, container, tower, sandbags, rock
    Vector3 position;
    Vector3 size{1, 1, 1};
    float facing = 0;
    std::string name;  // what the place calls it ("Mosque", "Crane2"); empty: the kind
};

// A scene or level prop; `kind` picks what the scene builder makes of it.
struct PropData {
    std::string kind;
    Vector3 position;
    Vector3 size{1, 1, 1};
    float facing = 0;
};

struct StartPoint {
    Vector3 position;  // where the player's feet stand
    float facing = 0;  // degrees about the vertical axis, 0 looks along +z
};

struct EnemyData {
    EnemyFamily family = EnemyFamily::Soldier;
    Vector3 position;
    float facing = 0;
    bool crouchStandFire = false;       // hides by crouching, peeks by standing
    bool companion = false;             // fights on the player's side; never counted
    float hitPoints = 0;                // soldiers and NPCs; walkers die of one hit
    CoverKind cover = CoverKind::None;  // soldiers only
    bool callsReinforcements = false;   // its death brings in the next group early
    std::vector<Vector3> patrol;        // NPCs: the walk before they hunt
    int path = -1;                      // walkers: index into the level's walker paths
    std::string post;                   // the post of the place it stands at, for messages
};

struct CoverGroupData {
    std::vector<EnemyData> enemies;
};

struct WalkerPath {
    std::vector<Vector3> points;
    std::vector<int> attackAt;  // waypoints where the walker stops to shoot
    std::string name;           // the route of the place, for messages
};

struct WalkerSpawnPoint {
    Vector3 position;
    int path = 0;
};

struct WalkerData {
    int alreadyCreated = 0;  // walkers standing at spawn points 0.. when the level starts
    std::vector<WalkerSpawnPoint> spawnPoints;
    std::vector<WalkerPath> paths;
};

struct LevelData {
    int index = 0;  // 0 to 19 within its group
    StartPoint start;
    std::string startName;  // the place's start point it uses
    int killTarget = 0;
    int hitPoints = 0;
    bool claimWeapon = false;
    std::vector<CoverGroupData> covers;
    std::optional<WalkerData> walkers;
    std::vector<PropData> props;
};

struct LevelGroupData {
    int map = 0;
    std::vector<LevelData> levels;
};

// A point of the place the player fights from, with props that come with it (the
// game-over zone behind it, a ledge to climb).
struct PlaceStart {
    std::string name;
    StartPoint point;
    std::vector<PropData> props;
};

// Where an enemy can stand. Without a facing it faces the start of the level that posts
// it; the cover is built in front of it, toward that facing.
struct PlacePost {
    std::string name;
    Vector3 position;
    std::optional<float> facing;
    CoverKind cover = CoverKind::None;
    std::vector<Vector3> patrol;  // the walk of an NPC posted here
};

// A walkers' route: they come in at `spawn` (later ones further back along the way in)
// and walk its points toward the player.
struct PlaceRoute {
    std::string name;
    Vector3 spawn;
    WalkerPath path;
};

struct PlaceData {
    std::vector<PlaceStart> starts;
    std::vector<PlacePost> posts;
    std::vector<PlaceRoute> routes;

    // By name, or null.
    const PlaceStart* Start(std::string_view name) const;
    const PlacePost* Post(std::string_view name) const;
    const PlaceRoute* Route(std::string_view name) const;
};

// One file's content.
struct SceneLevelData {
    std::string fileName;  // as messages name it
    std::string scene;
    bool desertLevelHandler = false;
    bool enemiesHandler = false;
    bool bulletMover = false;
    std::vector<std::string> tips;
    std::vector<BlockData> geometry;
    std::vector<PropData> props;
    PlaceData place;
    std::vector<LevelGroupData> groups;

    // The group of a map, or null.
    const LevelGroupData* Group(int map) const;
};

// Heights the scene builder and the sight-line check share: the player's eye above its
// feet, a standing enemy's head above its feet, and the cover in front of a soldier.
constexpr float kPlayerEyeHeight = 1.6f;
constexpr float kEnemyHeadHeight = 1.6f;
constexpr float kCoverDistance = 1.0f;  // from the soldier's feet to the cover's centre

// The box that stands in front of a soldier with cover; its kind is "none" without one.
BlockData CoverBlock(const EnemyData& enemy);
// The point at `distance` in front of `position` for a facing in degrees.
Vector3 InFront(Vector3 position, float facing, float distance);
// The facing in degrees that looks from `from` toward `to` across the ground.
float FacingToward(Vector3 from, Vector3 to);
// Where walker `index` of a wave comes in on its route: the n-th time a route is used its
// walker stands 3 m further back along the way in.
Vector3 WalkerSpawnOnRoute(const PlaceRoute& route, int timesUsedBefore);

// A gameplay scene of the build and the maps it serves.
struct GameplaySceneInfo {
    std::string_view scene;
    std::vector<int> maps;
};

// The gameplay scenes, in map order of their first map.
const std::vector<GameplaySceneInfo>& GameplayScenes();
// The gameplay scene of a map, or null for a map without one.
const GameplaySceneInfo* GameplaySceneOfMap(int map);
// The prop kinds the scene builder knows.
const std::vector<std::string_view>& PropKinds();
// The block kinds of scene geometry.
const std::vector<std::string_view>& BlockKinds();

// data/levels/<scene>.json under `contentDir` (ContentDirectory() by default).
std::filesystem::path LevelDataPath(std::string_view scene,
                                    const std::filesystem::path& contentDir);
std::filesystem::path LevelDataPath(std::string_view scene);

JsonExpected<SceneLevelData> LoadLevelData(const std::filesystem::path& file);
JsonExpected<SceneLevelData> ParseLevelData(std::string_view text,
                                            std::string_view nameForMessages);
