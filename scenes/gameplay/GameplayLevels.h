#pragma once
// GameplayLevels: the levels of the scene's level file and the handlers that bring them
// to life.
//
// Each map's group has its own handlers and lists; in "DustEnvironment" each group sits
// under the part the mission controller shows for its map (part1_20_Levels for map 0,
// part2 for 2, part3 for 4), so only the selected map's handlers ever start. A group
// holds:
//  - LevelHandler: the 20 start points and kill targets, moving "FPS Player" and the camera;
//  - the cover handler: ZombiesHandler; in scenes with reinforcements Desert_Level_Handler
//    opens the groups and ZombiesHandler stays disabled (present for the death bookkeeping,
//    which asks it for the next group, on the same holders);
//  - EnemiesHandler where walkers come (after LevelHandler, so its kill target decides);
//  - one cover holder per level, its cover groups (hidden until opened; all shown at once
//    in the endless mode, whose holder is shown without cover bookkeeping), each group
//    standing at its enemies' centre;
//  - one spawn holder per walker level, its spawn points in order, then a walker standing
//    on each of the first `alreadyCreated` points.
// Each level's scenery (cover blocks in front of soldiers, a platform under a raised start,
// patrol marks, walker paths and the level's props) is there for every level
// and shown only for the level being started (in the endless mode also for the endless
// level whose soldiers are shown). The contents of the other levels' scenery and cover
// holders are built the first time anything needs them.
#include <memory>
#include <string>
#include <vector>

#include "mission/Desert_Level_Handler.h"
#include "platform/core/GameObject.h"
#include "scenes/LevelData.h"
#include "scenes/gameplay/GameplayContext.h"
#include "scenes/gameplay/GameplayEnemies.h"

class Transform;

class GameplayLevels {
public:
    static void Build(GameplayContext& g);

private:
    static void BuildGroup(GameplayContext& g, const LevelGroupData& group, GameObject& parent,
                           Transform& scenery);
    // A level neither shown nor started: its scenery's and its cover holder's contents are
    // built when first needed (GameObject::BuildChildrenWhenNeeded), both at once, from the
    // level file's data, which the scene keeps.
    struct LaterLevel {
        GameplayContext g;  // as the scene was built, the player and the handler looked up again
        int map;
        const LevelData* level;
        Ref<GameObject> scenery, holder, player;
        Ref<Desert_Level_Handler> desert;
        std::shared_ptr<std::vector<LevelWalkerPaths>> paths;
        bool built = false;
        void Build();
    };
    static bool BuiltWhenNeeded(const GameplayContext& g, int map, const LevelData& level);
    static void LeaveForLater(const GameplayContext& g, int map, const LevelData& level,
                              GameObject& scenery, GameObject& holder,
                              std::shared_ptr<std::vector<LevelWalkerPaths>> paths);
    static std::string SceneryName(int map, const LevelData& level);
    static std::string CoversName(const LevelData& level);
    static void FillScenery(GameplayContext& g, const LevelData& level, Transform& here,
                            LevelWalkerPaths& paths);
    static void FillCovers(GameplayContext& g, int map, const LevelData& level, Transform& holder,
                           Transform& scenery, const LevelWalkerPaths& paths);
    static GameObject* BuildSpawns(const LevelData& level, Transform& parent,
                                   const LevelWalkerPaths& paths, GameObject* player);
    static bool SceneryShown(const GameplayContext& g, int map, int level);
};
