#pragma once
// GameplayEnemies: the enemies of the level files, as scene objects.
//
//  - Soldier (tactical kit): nav agent, eyes, gun, crouch pose, health with a floating bar,
//    aim rotation, skirmish around its own post (the soldier is its own cover point, so it
//    holds out behind the cover the level gives it), base AI, the hide-and-peek rhythm and the
//    skirmish jitter around the player. Its body carries the hit boxes on layer 9: the head
//    ("Head", five-fold damage), the chest and legs ("Metal": armoured, and not counted as walkers
//    are). A companion is named "Companion", fights on the player's team and counts
//    nothing. A group of three or more soldiers is a squad under its first soldier.
//  - Kit NPC: layer 13, its body "Flesh" and its head "Head", patrolling its marks until it
//    hunts the player; a ragdoll whose removal leaves loot; a health bar.
//  - Walker: a path follower on layer 13 (body "Flesh", head "Head"), stopping to shoot at
//    its path's attack waypoints; a ragdoll when it dies.
#include <memory>
#include <vector>

#include "platform/core/Prefab.h"
#include "platform/core/Ref.h"
#include "platform/core/Transform.h"
#include "scenes/LevelData.h"

struct GameplayContext;
class GameObject;
class Transform;

// The walker paths of one level, as waypoint transforms, with their attack waypoints.
struct LevelWalkerPaths {
    std::vector<std::vector<Ref<Transform>>> waypoints;
    std::vector<std::vector<int>> attackAt;
    std::vector<int> spawnPath;  // the path of each spawn point
};

class GameplayEnemies {
public:
    // The enemies of one cover group, under `group`; the NPCs' patrol marks go under the
    // level's `scenery`.
    static void MakeGroup(GameplayContext& g, const CoverGroupData& group, Transform& groupObject,
                          Transform& scenery, const LevelWalkerPaths& paths, int levelIndex);
    // A walker on path `path` of `paths`, built into `root`, shooting at `player`.
    static void BuildWalker(GameObject& root, const LevelWalkerPaths& paths, int path,
                            GameObject* player);
    // The walker the walker handler spawns: it walks the path of the spawn point it is made
    // at (the handler's next unused one) in the selected level.
    static Prefab WalkerTemplate(std::shared_ptr<std::vector<LevelWalkerPaths>> levels);

private:
    static GameObject* MakeSoldier(GameplayContext& g, const EnemyData& e, Transform& group,
                                   int levelIndex);
    static GameObject* MakeNpc(GameplayContext& g, const EnemyData& e, Transform& group,
                               Transform& scenery, int levelIndex);
    static void MakeSquads(const std::vector<GameObject*>& soldiers);
};
