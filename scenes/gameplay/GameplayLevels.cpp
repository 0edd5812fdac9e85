/*
 * Turns the level data into scene objects: each map's group gets its handlers, start points, cover
 * holders and spawn points, while the scenery of all maps goes under one shared root. BuildGroup
 * either fills a level at once or leaves it to a LaterLevel, which fills it the first time its
 * scenery or its covers are needed. FillScenery records the walker paths that FillCovers,
 * BuildSpawns and the walker template read, so it has to run before them. With several groups g.ui
 * must already exist, and the target arrow is aimed only if the HUD has set g.indicator.
 */
#include "scenes/gameplay/GameplayLevels.h"

#include <string>

#include "mission/Desert_Level_Handler.h"
#include "mission/EnemiesHandler.h"
#include "mission/LevelHandler.h"
#include "mission/SceneUIManager.h"
#include "mission/TargetDirectionIndicator.h"
#include "mission/Waypoint.h"
#include "mission/ZombiesHandler.h"
#include "platform/media/Camera.h"
#include "platform/media/Renderer.h"
#include "platform/prefs/Prefs.h"
#include "scenes/gameplay/GameplayContext.h"
#include "scenes/gameplay/GameplayWorld.h"
#include "state/SavedKeys.h"

namespace {

// On this map all cover groups are open from the start and no level is left for later.
constexpr int kEndlessMap = 7;
// Width and depth of the platform under a raised start point; its height comes from the level.
constexpr float kPlatformSize = 3;

GameObject* Child(const std::string& name, Transform& parent, bool shown = true) {
    GameObject* object = GameObject::Create(name, &parent);
    object->SetActive(shown);
    return object;
}

// Turns a zero-based index into a one-based name: "Level", 0 and "Covers" give "Level1Covers".
std::string Numbered(const std::string& prefix, int index, const std::string& suffix = "") {
    return prefix + std::to_string(index + 1) + suffix;
}

// The mean of the enemies' positions: two at x 2 and 6 give x 4. An empty group returns the
// starting sum, which avoids dividing by zero.
Vector3 Centre(const CoverGroupData& group) {
    Vector3 sum;
    for (const EnemyData& e : group.enemies) sum = sum + e.position;
    return group.enemies.empty() ? sum : sum / static_cast<float>(group.enemies.size());
}

// The part of "DustEnvironment" the mission controller shows for a map, or null.
Ref<GameObject>* PartOf(SceneUIManager& ui, int map) {
    // Returns the address of the controller's field so that Build can write the part into it. The
    // cases must agree with the map / 2 + 1 in Build: maps 0, 2 and 4 are parts 1, 2 and 3.
    switch (map) {
        case 0:
            return &ui.part1_20_Levels;
        case 2:
            return &ui.part2_20_Levels;
        case 4:
            return &ui.part3_20_Levels;
        default:
            return nullptr;
    }
}

}  // namespace

void GameplayLevels::Build(GameplayContext& g) {
    GameObject* scenery = GameObject::Create("Scenery");
    // A scene with a single group has nothing to switch between, so its levels go under an active
    // "Levels" object.
    const bool parts = g.data->groups.size() > 1;
    for (const LevelGroupData& group : g.data->groups) {
        Ref<GameObject>* part = parts ? PartOf(*g.ui, group.map) : nullptr;
        GameObject* parent = GameObject::Create(
            part ? "part" + std::to_string(group.map / 2 + 1) + "_20_Levels" : "Levels");
        if (part) {
            parent->SetActive(false);  // shown by the mission controller for its map
            *part = parent;
        }
        // Runs after the parent is hidden, so the handlers added to a part do not wake until that
        // part is shown.
        BuildGroup(g, group, *parent, scenery->transform());
    }
}

// The handlers' lists are filled in the order of the levels, but the path table is indexed by
// level.index. Both agree only if the levels are listed in order with indexes from 0 to size - 1,
// and an index beyond that would run past the table.
void GameplayLevels::BuildGroup(GameplayContext& g, const LevelGroupData& group, GameObject& parent,
                                Transform& scenery) {
    Transform& root = parent.transform();
    LevelHandler* levels = Child("LevelHandler", root)->AddComponent<LevelHandler>();
    levels->playerRoot = levels->mainPlayerRoot = g.player;
    levels->fpsCamera = &g.camera->transform();
    GameObject* desertObject =
        g.data->desertLevelHandler ? Child("Desert_Level_Handler", root) : nullptr;
    Desert_Level_Handler* desert =
        desertObject ? desertObject->AddComponent<Desert_Level_Handler>() : nullptr;
    ZombiesHandler* covers = Child("ZombiesHandler", root)->AddComponent<ZombiesHandler>();
    covers->selectedDesertLevel = Prefs::GetInt(SavedKeys::Desert_Level_Selected, 0);
    // With reinforcements the desert handler opens the groups; the zombies handler only
    // answers the death bookkeeping, on the same holders.
    if (desert) covers->enabled = false;
    EnemiesHandler* waves = g.data->enemiesHandler
                                ? Child("EnemiesHandler", root)->AddComponent<EnemiesHandler>()
                                : nullptr;
    // Only the selected map's handler goes into the context. This happens before the loop because
    // the soldiers are built, and LeaveForLater copies the pointer, inside it.
    if (desert && group.map == g.selectedMap) g.desert = desert;

    GameObject* starts = Child("StartPoints", root);
    GameObject* holders = Child("Covers", root);
    GameObject* spawns = waves ? Child("Spawns", root) : nullptr;
    // Shared because the walker template and the postponed levels use the table after this
    // function has returned. It gets its full size now, so references to its entries stay valid.
    auto paths = std::make_shared<std::vector<LevelWalkerPaths>>(group.levels.size());
    for (const LevelData& level : group.levels) {
        GameObject* point = Child(Numbered("StartPoint", level.index), starts->transform());
        point->transform().SetPositionAndRotation(level.start.position,
                                                  Quaternion::Euler(0, level.start.facing, 0));
        levels->playerPositions.emplace_back(&point->transform());
        levels->levelEnemies.push_back(level.killTarget);

        LevelWalkerPaths& levelPaths = (*paths)[static_cast<size_t>(level.index)];
        GameObject* look =
            Child(SceneryName(group.map, level), scenery, SceneryShown(g, group.map, level.index));
        GameObject* holder;
        if (BuiltWhenNeeded(g, group.map, level)) {
            holder = Child(CoversName(level), holders->transform(), false);
            LeaveForLater(g, group.map, level, *look, *holder, paths);
        } else {
            // Scenery first: it fills levelPaths, which the covers then read.
            FillScenery(g, level, look->transform(), levelPaths);
            holder = Child(CoversName(level), holders->transform(), false);
            FillCovers(g, group.map, level, holder->transform(), look->transform(), levelPaths);
        }
        // Each level adds a holder, even one still empty, so that position in the list and level
        // stay matched.
        covers->zombiesLevelPositions.emplace_back(holder);
        if (desert) desert->zombiesLevelPositions.emplace_back(holder);
        if (waves) {
            waves->enemiesLevelPositions.emplace_back(
                BuildSpawns(level, spawns->transform(), levelPaths, g.player));
            // A level without walkers adds 0, and BuildSpawns gives it an empty holder, to keep
            // both lists in step with the levels.
            waves->enemiesAlreadyCreated.push_back(level.walkers ? level.walkers->alreadyCreated
                                                                 : 0);
        }
    }
    if (waves) waves->enemiesModel = GameplayEnemies::WalkerTemplate(paths);
}

// Decides by map first, so other maps' scenery stays hidden. On the endless map two levels can
// show: with level 2 selected and 5 saved, both 2 and 5.
bool GameplayLevels::SceneryShown(const GameplayContext& g, int map, int level) {
    if (map != g.selectedMap) return false;
    if (level == g.selectedLevel) return true;
    // The endless mode shows the soldiers of its own endless level too.
    return map == kEndlessMap && level == Prefs::GetInt(SavedKeys::Desert_Level_Selected, 0);
}

// True for levels that are hidden, on an ordinary map and without walkers. With level 3 of map 0
// selected, its other walkerless levels wait, as do those of other chapter maps.
bool GameplayLevels::BuiltWhenNeeded(const GameplayContext& g, int map, const LevelData& level) {
    // Walker levels share their paths with the walker template, so they are built at once.
    return map != kEndlessMap && !level.walkers && !SceneryShown(g, map, level.index) &&
           !(map == g.selectedMap && level.index == g.selectedLevel);
}

// Both objects share one LaterLevel, so whichever needs its children first fills both. It keeps
// its own copy of the context and a plain pointer to the level, so the level data must outlive it.
void GameplayLevels::LeaveForLater(const GameplayContext& g, int map, const LevelData& level,
                                   GameObject& scenery, GameObject& holder,
                                   std::shared_ptr<std::vector<LevelWalkerPaths>> paths) {
    auto later = std::make_shared<LaterLevel>(
        LaterLevel{g, map, &level, &scenery, &holder, g.player, g.desert, std::move(paths)});
    scenery.BuildChildrenWhenNeeded([later] { later->Build(); });
    holder.BuildChildrenWhenNeeded([later] { later->Build(); });
}

void GameplayLevels::LaterLevel::Build() {
    if (built) return;
    // Set before any work, so the second object's callback, or one set off by the filling itself,
    // returns at once. A build that stops early is not tried again.
    built = true;
    GameObject* look = scenery.Get();
    GameObject* covers = holder.Get();
    // The copied context holds plain pointers that may be stale by now; the tracked references
    // give the present object or null.
    g.player = player.Get();
    g.desert = desert.Get();
    if (!look || !covers || !g.player) return;  // the level is being torn down
    LevelWalkerPaths& levelPaths = (*paths)[static_cast<size_t>(level->index)];
    FillScenery(g, *level, look->transform(), levelPaths);
    FillCovers(g, map, *level, covers->transform(), look->transform(), levelPaths);
}

// The map number is needed because all maps' scenery shares one parent: map 2, level 0 gives
// "Map2Level1Scenery". Cover holders sit under their own group and do without it.
std::string GameplayLevels::SceneryName(int map, const LevelData& level) {
    return "Map" + std::to_string(map) + Numbered("Level", level.index, "Scenery");
}

std::string GameplayLevels::CoversName(const LevelData& level) {
    return Numbered("Level", level.index, "Covers");
}

void GameplayLevels::FillScenery(GameplayContext& g, const LevelData& level, Transform& here,
                                 LevelWalkerPaths& paths) {
    // A raised start gets a block to stand on, placed at height 0 and as tall as the start is
    // high: a start at y 4 gives a block 3 by 4 by 3. At 0 or below none is made.
    if (level.start.position.y > 0) {
        BlockData platform{"tower",
                           level.start.position - Vector3(0, level.start.position.y, 0),
                           {kPlatformSize, level.start.position.y, kPlatformSize},
                           level.start.facing,
                           "StartPlatform"};
        GameplayWorld::MakeBlock(platform, &here);
    }
    // Cover blocks belong to the scenery, not to the cover groups, so they stand there even while
    // their soldiers' group is still closed.
    for (const CoverGroupData& group : level.covers)
        for (const EnemyData& enemy : group.enemies)
            if (enemy.cover != CoverKind::None) GameplayWorld::MakeBlock(CoverBlock(enemy), &here);
    for (const PropData& prop : level.props) GameplayWorld::MakeProp(g, prop, &here);
    if (!level.walkers) return;
    // Paths are appended, so path p of the data is entry p of the table only if this runs once per
    // level on an empty entry.
    for (size_t p = 0; p < level.walkers->paths.size(); ++p) {
        const WalkerPath& path = level.walkers->paths[p];
        GameObject* route = Child(Numbered("WalkerPath", static_cast<int>(p)), here);
        std::vector<Ref<Transform>> points;
        for (size_t i = 0; i < path.points.size(); ++i) {
            GameObject* mark = Child(Numbered("Waypoint", static_cast<int>(i)), route->transform());
            mark->transform().SetPosition(path.points[i]);
            mark->AddComponent<MeshRenderer>()->shape = PrimitiveShape::Sphere;
            mark->AddComponent<Waypoint>();
            points.emplace_back(&mark->transform());
        }
        paths.waypoints.push_back(std::move(points));
        paths.attackAt.push_back(path.attackAt);
    }
    // Kept parallel to the spawn points: entry s names the path for spawn point s.
    for (const WalkerSpawnPoint& spawn : level.walkers->spawnPoints)
        paths.spawnPath.push_back(spawn.path);
}

void GameplayLevels::FillCovers(GameplayContext& g, int map, const LevelData& level,
                                Transform& holder, Transform& scenery,
                                const LevelWalkerPaths& paths) {
    for (size_t i = 0; i < level.covers.size(); ++i) {
        const CoverGroupData& group = level.covers[i];
        // The endless holder is shown as it is, every group at once; chapter groups open one
        // after another.
        GameObject* groupObject =
            Child(Numbered("CoverGroup", static_cast<int>(i)), holder, map == kEndlessMap);
        // Placed before the enemies are added, since moving the parent afterwards would carry them
        // along.
        groupObject->transform().SetPosition(Centre(group));
        // The arrow points at the first group from the start; the cover handlers move it on.
        if (i == 0 && map == g.selectedMap && level.index == g.selectedLevel && g.indicator)
            g.indicator->targetpos = &groupObject->transform();
        GameplayEnemies::MakeGroup(g, group, groupObject->transform(), scenery, paths, level.index);
    }
}

GameObject* GameplayLevels::BuildSpawns(const LevelData& level, Transform& parent,
                                        const LevelWalkerPaths& paths, GameObject* player) {
    // Returned hidden, and without children when the level has no walkers.
    GameObject* holder = Child(Numbered("Level", level.index, "Spawns"), parent, false);
    if (!level.walkers) return holder;
    const WalkerData& walkers = *level.walkers;
    for (size_t s = 0; s < walkers.spawnPoints.size(); ++s) {
        GameObject* point = Child(Numbered("SpawnPoint", static_cast<int>(s)), holder->transform());
        point->transform().SetPosition(walkers.spawnPoints[s].position);
    }
    // The walkers standing at the first spawn points come after every spawn point, so the
    // handler's child numbers stay the points' own.
    for (int s = 0; s < walkers.alreadyCreated && s < static_cast<int>(walkers.spawnPoints.size());
         ++s) {
        // The loop stops at the shorter of the two counts: 5 walkers asked for with 3 spawn points
        // makes 3.
        const WalkerSpawnPoint& spawn = walkers.spawnPoints[static_cast<size_t>(s)];
        GameObject* walker = Child("Walker", holder->transform());
        walker->transform().SetPosition(spawn.position);
        // The paths are sure to be filled here, because walker levels are not left for later.
        GameplayEnemies::BuildWalker(*walker, paths, spawn.path, player);
    }
    return holder;
}
