/*
 * Loads every level of the gameplay scenes into a real engine and probes the result with physics
 * queries, gathering a list of content problems. CheckAll points the content directory at the
 * caller's, registers the scene builders, then for each level stages it with LevelOnStage and runs
 * LevelChecks on it. The checks query whatever scene is loaded at that moment, so staging has to
 * come first. Inside and Blocked answer the geometric questions and name the object found, and
 * Report adds the entry. Process-wide state is touched on the way: an environment variable, the
 * saved preferences and Constants.
 */
#include "app/BuiltSceneChecks.h"

#include <cmath>
#include <cstdlib>
#include <optional>

#include <unistd.h>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneManager.h"
#include "platform/kits/fps/FpsWeapon.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "platform/prefs/Prefs.h"
#include "scenes/GameplayScene.h"
#include "state/Constants.h"
#include "state/SavedKeys.h"

namespace {

// Enemy hit boxes (9) and bodies (13) are what is looked at, not what is in the way.
constexpr int kSolidLayers = Physics::DefaultRaycastLayers & ~(1 << 9) & ~(1 << 13);
// Lowers the aim point of the second sight ray: a post is tested at kEnemyHeadHeight above its
// feet, then 0.8 below that.
constexpr float kCrouchDrop = 0.8f;  // how far a crouching soldier's head goes down
constexpr float kKneeHeight = 0.5f;
// The sphere Inside tests spans 0.6 to 1.2 above the feet (0.9 minus and plus 0.3), so the ground
// a body stands on, or a low step, does not count as being inside something.
constexpr float kBodyRadius = 0.3f, kBodyCentre = 0.9f;
// The same index that the command line's --chapter endless selects.
constexpr int kEndlessMapIndex = 7;

// Rounds to the nearest metre for messages only; the rules compare the unrounded values. A route
// ending 40.4 from the start breaks the limit of 40, yet both figures print as "40 m".
std::string Metres(float value) {
    return std::to_string(static_cast<int>(std::lround(value))) + " m";
}

// The scene object a collider belongs to, as messages name it.
std::string NameOf(const RaycastHit& hit) {
    return hit.collider ? hit.collider->gameObject().name() : "something";
}

// Sets the selected map and level the way the menus do, so the built scene is that level.
class LevelOnStage {
public:
    // The selection is stored before LoadScene because the scene is built from it, and the player
    // is looked up only after one frame has run. A scene without the player or its capsule is
    // accepted as it is.
    LevelOnStage(Engine& engine, const std::string& scene, int map, int level) {
        Prefs::SetInt(SavedKeys::Selected_Map, map);
        Prefs::SetInt(SavedKeys::Desert_Level_Selected, level);
        Constants::levelSelected = level;
        SceneManager::LoadScene(scene);
        engine.Frame(0.02f);
        // The player's own capsule would stop every ray cast from its eye.
        if (Ref<GameObject> player = GameObject::Find("FPS Player"); player.Get())
            if (CapsuleCollider* capsule = player->GetComponent<CapsuleCollider>().Get())
                capsule->enabled = false;
        // Brings the colliders in line with their transforms before the first query, as no further
        // frame runs between here and the checks.
        Physics::SyncTransforms();
    }

    // The reach of the gun the player starts with.
    static float WeaponReach() {
        // The selected gun is a child index under the weapon holder. When the holder, the child or
        // its FpsWeapon is missing the reach is infinite, so the distance rule in CheckEnemy
        // reports nothing rather than something false.
        const Ref<GameObject> weapons = GameObject::Find("FPS Player/Weapons");
        if (!weapons.Get()) return Mathf::Infinity;
        const int gun = Constants::gunSelected;
        Transform& holder = weapons->transform();
        if (gun < 0 || gun >= holder.childCount()) return Mathf::Infinity;
        const FpsWeapon* weapon = holder.GetChild(gun).gameObject().GetComponent<FpsWeapon>().Get();
        return weapon ? weapon->range : Mathf::Infinity;
    }
};

// Applies the rules to one staged level. It keeps references to the level data and to the caller's
// problem list, so it must not outlive them; CheckAll uses it as a temporary within a single
// statement.
class LevelChecks {
public:
    LevelChecks(const SceneLevelData& data, int map, const LevelData& level,
                std::vector<ContentProblem>& problems)
        : data(data), map(map), level(level), problems(problems) {}

    void Run() {
        // All sight and distance checks start from this one point, the player's eye above the
        // start position, while the overlap test below takes the position of the feet.
        const Vector3 eye = level.start.position + Vector3(0, kPlayerEyeHeight, 0);
        if (auto inside = Inside(level.start.position))
            Report("start " + level.startName + ": the player stands inside " + *inside);
        const float reach = LevelOnStage::WeaponReach();
        for (const CoverGroupData& group : level.covers)
            for (const EnemyData& enemy : group.enemies) CheckEnemy(enemy, eye, reach);
        // A level without walkers is finished here; the remaining rules concern only routes and
        // spawn points.
        if (!level.walkers) return;
        for (const WalkerPath& path : level.walkers->paths) CheckRoute(path);
        const auto& spawns = level.walkers->spawnPoints;
        for (size_t s = 0; s < spawns.size(); ++s) {
            const int path = spawns[s].path;
            // The path index comes from content, so its range is tested before it is used to look
            // up a name. A spawn point with a bad index is still tested for overlap and reported
            // under route "?". Numbers in messages count from 1: index 0 is "walker spawn point
            // 1".
            const bool known = path >= 0 && path < static_cast<int>(level.walkers->paths.size());
            if (auto inside = Inside(spawns[s].position))
                Report("route " +
                       (known ? level.walkers->paths[static_cast<size_t>(path)].name : "?") +
                       ": walker spawn point " + std::to_string(s + 1) + " stands inside " +
                       *inside);
        }
    }

private:
    void CheckEnemy(const EnemyData& enemy, Vector3 eye, float reach) {
        const std::string post = "post " + (enemy.post.empty() ? std::string("?") : enemy.post);
        if (auto inside = Inside(enemy.position)) Report(post + ": stands inside " + *inside);
        // Companions are held only to the rule above, that they do not stand inside geometry;
        // sight, cover and weapon reach do not apply to them.
        if (enemy.companion) return;
        const Vector3 head = enemy.position + Vector3(0, kEnemyHeadHeight, 0);
        if (auto blocker = Blocked(eye, head))
            Report(post + ": cannot be seen standing from start " + level.startName + " (" +
                   *blocker + " is in the way)");
        // Here an unobstructed ray is the problem, the reverse of the standing check. The ray goes
        // to the lowered head, so cover must be high enough to hide it and low enough to leave the
        // standing head visible.
        if (enemy.crouchStandFire && !Blocked(eye, head - Vector3(0, kCrouchDrop, 0)))
            Report(post +
                   ": a soldier that hides and peeks is in sight when crouched (no cover "
                   "between it and start " +
                   level.startName + ")");
        // Straight line from eye to head, so a difference in height counts towards the reach.
        const float distance = (head - eye).magnitude();
        if (distance > reach)
            Report(post + ": " + Metres(distance) + " from start " + level.startName +
                   ", beyond the reach of the level's weapon (" + Metres(reach) + ")");
    }

    void CheckRoute(const WalkerPath& path) {
        const std::string route = "route " + (path.name.empty() ? std::string("?") : path.name);
        const Vector3 knee(0, kKneeHeight, 0);
        // Tests each leg between neighbouring waypoints, lifted to knee height so the rays clear
        // the floor. With i = 1 the message says "waypoints 1 to 2". A route of a single point has
        // no legs, but its end is still measured below.
        for (size_t i = 1; i < path.points.size(); ++i)
            if (auto blocker = Blocked(path.points[i - 1] + knee, path.points[i] + knee))
                Report(route + ": waypoints " + std::to_string(i) + " to " + std::to_string(i + 1) +
                       " are not walkable (" + *blocker + " is in the way)");
        if (path.points.empty()) return;
        // Only the horizontal distance counts: height is dropped before measuring. An end exactly
        // kWalkerReach away passes.
        Vector3 gap = path.points.back() - level.start.position;
        gap.y = 0;
        if (gap.magnitude() > BuiltSceneChecks::kWalkerReach)
            Report(route + ": ends " + Metres(gap.magnitude()) + " from start " + level.startName +
                   ", beyond the walkers' reach of the player (" +
                   Metres(BuiltSceneChecks::kWalkerReach) + ")");
    }

    // What solid stands between two points, if anything.
    static std::optional<std::string> Blocked(Vector3 from, Vector3 to) {
        // The ray stops 0.05 short of the target, so a surface touching the end point is not taken
        // for an obstacle: over 10 m it searches 9.95. Points closer than a millimetre count as
        // unobstructed, which also keeps the division by length away from zero.
        const Vector3 way = to - from;
        const float length = way.magnitude();
        RaycastHit hit;
        if (length < 1e-3f ||
            !Physics::Raycast(from, way / length, hit, length - 0.05f, kSolidLayers))
            return std::nullopt;
        return "the " + NameOf(hit);
    }

    // The solid a body standing at `feet` would be inside, if any.
    static std::optional<std::string> Inside(Vector3 feet) {
        // The first live collider found is enough, as the message names a single object. Triggers
        // are left out because they do not obstruct a body.
        for (const Ref<Collider>& collider :
             Physics::OverlapSphere(feet + Vector3(0, kBodyCentre, 0), kBodyRadius, kSolidLayers,
                                    QueryTriggerInteraction::Ignore))
            if (collider.Get()) return "the " + collider->gameObject().name();
        return std::nullopt;
    }

    void Report(std::string message) {
        problems.push_back({data.fileName, map, level.index, std::move(message)});
    }

    // References, not copies: entries go straight into the list that CheckAll returns.
    const SceneLevelData& data;
    int map;
    const LevelData& level;
    std::vector<ContentProblem>& problems;
};

// Points the gameplay scenes at `contentDir` while the checks build them.
class ContentDirectoryOverride {
public:
    // The old value is copied into a string at once, since the pointer from getenv may stop being
    // valid when setenv changes the variable.
    explicit ContentDirectoryOverride(const std::filesystem::path& dir) {
        if (const char* before = std::getenv("SNIPER_CONTENT_DIR")) previous = before;
        setenv("SNIPER_CONTENT_DIR", dir.c_str(), 1);
    }
    ~ContentDirectoryOverride() {
        // A variable that was unset before is removed again instead of being left empty; the
        // optional keeps those two cases apart.
        if (previous) {
            setenv("SNIPER_CONTENT_DIR", previous->c_str(), 1);
        } else {
            unsetenv("SNIPER_CONTENT_DIR");
        }
    }
    // A copy would put the old value back a second time, possibly while the other object still
    // needs the override.
    ContentDirectoryOverride(const ContentDirectoryOverride&) = delete;
    ContentDirectoryOverride& operator=(const ContentDirectoryOverride&) = delete;

private:
    std::optional<std::string> previous;
};

}  // namespace

// Declaration order matters: the override outlives the engine, so scenes built at any point in the
// inner block read from contentDir. The process id in the scratch path keeps validators running at
// the same time out of each other's directory.
std::vector<ContentProblem> BuiltSceneChecks::CheckAll(const std::filesystem::path& contentDir) {
    std::vector<ContentProblem> problems;
    const ContentDirectoryOverride content(contentDir);
    const std::filesystem::path scratch =
        std::filesystem::temp_directory_path() / ("sniper-validate-" + std::to_string(getpid()));
    {
        Engine engine(EngineOptions{scratch, 1, 0.02f});
        engine.Logs().SetCapacity(200);
        for (const GameplaySceneInfo& info : GameplayScenes()) {
            const std::string name(info.scene);
            // The builder is stored and called later, so it captures its own copy of the name; the
            // loop variable is gone by then.
            engine.Scenes().AddToBuild(name, [name](Scene& s) { BuildGameplayScene(s, name); });
        }
        for (const GameplaySceneInfo& info : GameplayScenes()) {
            const auto data = LoadLevelData(LevelDataPath(info.scene, contentDir));
            if (!data) continue;
            // In the endless group, a level after index 0 is checked only if its start position
            // equals that of the group's first level.
            for (const LevelGroupData& group : data->groups)
                for (const LevelData& level : group.levels) {
                    // Every endless level is fought from the first level's start.
                    if (group.map == kEndlessMapIndex && level.index > 0 &&
                        level.start.position != group.levels.front().start.position)
                        continue;
                    // The scene is loaded anew for every level, because what it contains depends
                    // on the selected level.
                    const LevelOnStage stage(engine, std::string(info.scene), group.map,
                                             level.index);
                    LevelChecks(*data, group.map, level, problems).Run();
                }
        }
    }
    // LevelOnStage wrote to Constants, which is global and outlives the engine, so it is reset
    // once the last level is done.
    Constants::Reset();
    // The non-throwing overload is used so that a failed cleanup cannot lose the problems already
    // found.
    std::error_code ignored;
    std::filesystem::remove_all(scratch, ignored);
    return problems;
}
