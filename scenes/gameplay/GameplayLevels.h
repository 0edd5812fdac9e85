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
// patrol marks, walker paths and the level's props) is built for every level
// and shown only for the level being started (in the endless mode also for the endless
// level whose soldiers are shown).
#include <memory>
#include <vector>

#include "scenes/LevelData.h"
#include "scenes/gameplay/GameplayEnemies.h"

struct GameplayContext;
class GameObject;
class Transform;

class GameplayLevels {
public:
    static void Build(GameplayContext& g);

private:
    static void BuildGroup(GameplayContext& g, const LevelGroupData& group, GameObject& parent,
                           Transform& scenery);
    static GameObject* BuildScenery(GameplayContext& g, int map, const LevelData& level,
                                    Transform& parent, LevelWalkerPaths& paths);
    static GameObject* BuildCovers(GameplayContext& g, int map, const LevelData& level,
                                   Transform& parent, Transform& scenery,
                                   const LevelWalkerPaths& paths);
    static GameObject* BuildSpawns(const LevelData& level, Transform& parent,
                                   const LevelWalkerPaths& paths, GameObject* player);
    static bool SceneryShown(const GameplayContext& g, int map, int level);
};
