/*
 * Turns one loaded scene file, or the file of each gameplay scene, into a list of readable
 * problems. Check hands the data to a short-lived Checker, whose Run looks at the scene as a whole
 * and then goes down through groups, levels, cover groups and enemies. Findings pile up in one
 * shared vector through Report, and most checks carry on after a failure, so one run can list many
 * problems. Walker rules lean on EnemiesHandler::KillTarget, so content is measured against the
 * same table the handler offers. The sight check is plain geometry: a segment from eye to head
 * tested against turned boxes.
 */
#include "scenes/ContentValidator.h"

#include <algorithm>
#include <cmath>

#include "mission/EnemiesHandler.h"

namespace {

constexpr int kLevelsPerGroup = 20;
constexpr int kEndlessMap = 7;
// Walkers the walker handler lets stand at once before it holds back a spawn; the crowded
// level index allows more.
constexpr int kWalkersAtOnce = 3, kCrowdedLevel = 11, kCrowdedWalkersAtOnce = 5;

// Takes the level index, which counts from 0, so the crowded level shows up as level 12 in a
// problem's text.
int WalkersAtOnce(int level) {
    return level == kCrowdedLevel ? kCrowdedWalkersAtOnce : kWalkersAtOnce;
}

// " walks path 7, but there are 3 paths (0 to 2)".
std::string OutOfRange(std::string_view what, int index, int count, std::string_view items) {
    // The singular is made by dropping the last letter of `items`, so callers must pass a plural
    // that only adds an "s": "paths" with a count of 1 gives "there is 1 path". With a count of 0
    // the range is left out, since "0 to -1" would make no sense.
    std::string text = " " + std::string(what) + " " + std::to_string(index) + ", but there ";
    text += count == 1 ? "is 1 " : "are " + std::to_string(count) + " ";
    text += count == 1 ? std::string(items.substr(0, items.size() - 1)) : std::string(items);
    if (count > 0) text += " (0 to " + std::to_string(count - 1) + ")";
    return text;
}

bool IsZone(const PropData& prop) {
    return prop.kind == "gameOverZone" || prop.kind == "extractionZone";
}

// Whether the segment a-b passes through the box (a turned box on its base centre).
bool SegmentHitsBlock(Vector3 a, Vector3 b, const BlockData& block) {
    // Into the box's own frame: centred on its base, axes turned by its facing.
    const float radians = -block.facing * Mathf::Deg2Rad;
    // Turning the points by minus the facing lines the box up with the axes, so one slab test
    // serves any facing. With a facing of 90 degrees, a point one unit along world x from the base
    // centre lands at local z = 1.
    const auto local = [&](Vector3 p) {
        const Vector3 d = p - block.position;
        return Vector3(d.x * std::cos(radians) + d.z * std::sin(radians), d.y,
                       -d.x * std::sin(radians) + d.z * std::cos(radians));
    };
    const Vector3 from = local(a), to = local(b);
    // The origin is the centre of the base, so x and z reach half the size either way while y runs
    // from 0 up to the full height.
    const Vector3 lo(-block.size.x / 2, 0, -block.size.z / 2);
    const Vector3 hi(block.size.x / 2, block.size.y, block.size.z / 2);
    // The part of the segment still inside the slabs looked at so far, as fractions of its length.
    // Starting from 0 to 1 keeps a box behind the eye or beyond the head from counting as a hit.
    float enter = 0, leave = 1;
    for (int axis = 0; axis < 3; ++axis) {
        const float start = from[axis], delta = to[axis] - from[axis];
        // A segment that hardly moves along this axis would divide by almost zero below. It is
        // either between the two faces for its whole length, and the axis sets no limit, or
        // outside them and can't hit.
        if (std::abs(delta) < 1e-6f) {
            if (start < lo[axis] || start > hi[axis]) return false;
            continue;
        }
        // Where the segment crosses the two faces of this axis. With faces at -1 and 1, going from
        // -3 to 5 gives 2/8 = 0.25 and 4/8 = 0.5. A segment running the other way meets the faces
        // in reverse order, hence the swap.
        float t0 = (lo[axis] - start) / delta, t1 = (hi[axis] - start) / delta;
        if (t0 > t1) std::swap(t0, t1);
        enter = std::max(enter, t0);
        leave = std::min(leave, t1);
        // Only an empty overlap is a miss, so a segment that just touches a face or an edge still
        // counts as blocked.
        if (enter > leave) return false;
    }
    return true;
}

// Checks one scene's data and is used for a single Run, which moves the collected problems out. It
// keeps only a reference to the data, so the data must outlive it. The template parameter Report
// in the level checks hides the member function of that name; those checks report through the
// callable they are given, which already carries the map and level.
class Checker {
public:
    explicit Checker(const SceneLevelData& data) : data(data) {}

    std::vector<ContentProblem> Run() {
        CheckScene();
        for (const LevelGroupData& group : data.groups) CheckGroup(group);
        return std::move(problems);
    }

private:
    void Report(int map, int level, std::string message) {
        problems.push_back({data.fileName, map, level, std::move(message)});
    }

    void CheckScene() {
        const GameplaySceneInfo* info = nullptr;
        for (const GameplaySceneInfo& candidate : GameplayScenes())
            if (candidate.scene == data.scene) info = &candidate;
        // Without a known scene there is no map list to compare with, so the other scene checks
        // are skipped. Run still checks the groups.
        if (!info) return Report(-1, -1, "\"" + data.scene + "\" is no gameplay scene");
        const std::string stem = std::filesystem::path(data.fileName).stem().string();
        if (stem != data.scene)
            Report(
                -1, -1,
                "the file of scene \"" + data.scene + "\" must be named " + data.scene + ".json");
        // Counting to exactly one catches a missing group and a duplicate one with the same test;
        // the loop after it finds groups for maps the scene does not list.
        for (int map : info->maps)
            if (std::count_if(data.groups.begin(), data.groups.end(),
                              [&](const LevelGroupData& g) { return g.map == map; }) != 1)
                Report(-1, -1, "needs exactly one level group for map " + std::to_string(map));
        for (const LevelGroupData& group : data.groups)
            if (std::find(info->maps.begin(), info->maps.end(), group.map) == info->maps.end())
                Report(group.map, -1, "the scene does not serve map " + std::to_string(group.map));
        if (data.tips.empty()) Report(-1, -1, "needs at least one loading tip");
        if (data.enemiesHandler && !data.bulletMover)
            Report(-1, -1,
                   "walkers need a bullet camera (\"bulletMover\": true) for the final shot");
        if (!HasZone()) Report(-1, -1, "needs a game-over zone (gameOverZone or extractionZone)");
    }

    // A zone may stand among the scene's own props or in a level's. One in a single level is
    // enough for the whole scene to pass.
    bool HasZone() const {
        if (std::any_of(data.props.begin(), data.props.end(), IsZone)) return true;
        for (const LevelGroupData& group : data.groups)
            for (const LevelData& level : group.levels)
                if (std::any_of(level.props.begin(), level.props.end(), IsZone)) return true;
        return false;
    }

    // A wrong level count is reported once and the levels that are there are still checked. In an
    // endless group with no levels the loop body never runs, so front() is not reached.
    void CheckGroup(const LevelGroupData& group) {
        if (group.levels.size() != kLevelsPerGroup)
            Report(group.map, -1,
                   "has " + std::to_string(group.levels.size()) + " levels; a group needs " +
                       std::to_string(kLevelsPerGroup));
        for (const LevelData& level : group.levels) CheckLevel(group.map, level);
        // The level handler leaves the player where the scene put it in the endless mode,
        // so every endless level plays from the first one's start point.
        if (group.map == kEndlessMap)
            for (const LevelData& level : group.levels)
                if (level.start.position != group.levels.front().start.position ||
                    level.start.facing != group.levels.front().start.facing)
                    Report(group.map, level.index,
                           "an endless level starts where the first one does (the player is "
                           "not moved in the endless mode)");
    }

    void CheckLevel(int map, const LevelData& level) {
        const auto report = [&](std::string message) {
            Report(map, level.index, std::move(message));
        };
        if (level.killTarget < 1) report("the kill target must be at least 1");
        if (level.hitPoints < 1) report("the player's hit points must be at least 1");
        if (level.covers.empty()) report("needs at least one cover group");
        CheckCovers(map, level, report);
        CheckWalkers(level, report);
        // Counts what can add to the kill target. With 6 counted enemies and a target of 8 the
        // mission could not be finished, so the level is reported.
        const int counted = CountedEnemies(map, level);
        if (counted < level.killTarget)
            report("the counted enemies (" + std::to_string(counted) +
                   ") do not reach the kill target " + std::to_string(level.killTarget));
        CheckSightLines(level, report);
    }

    template <class Report>
    void CheckCovers(int map, const LevelData& level, const Report& report) {
        for (size_t g = 0; g < level.covers.size(); ++g) {
            const CoverGroupData& group = level.covers[g];
            const std::string name = "cover group " + std::to_string(g + 1);
            if (group.enemies.empty()) report(name + " is empty");
            const bool last = g + 1 == level.covers.size();
            for (size_t e = 0; e < group.enemies.size(); ++e) {
                const EnemyData& enemy = group.enemies[e];
                const std::string who = name + " enemy " + std::to_string(e + 1);
                CheckEnemy(level, enemy, who, report);
                // The endless map is exempt from this rule, and so is the last group, which has
                // nothing waiting behind it.
                if (map != kEndlessMap && !last && !CountsForGroup(enemy))
                    report(who + " is never counted for its group, so the groups after it " +
                           "never come; such enemies belong in the last group");
            }
        }
    }

    template <class Report>
    void CheckEnemy(const LevelData& level, const EnemyData& enemy, const std::string& who,
                    const Report& report) {
        if (enemy.family != EnemyFamily::Walker && enemy.hitPoints <= 0)
            report(who + " needs positive hit points");
        if (enemy.callsReinforcements && !data.desertLevelHandler)
            report(who + " calls reinforcements, which needs \"desertLevelHandler\": true");
        if (enemy.family != EnemyFamily::Walker) return;
        if (!data.enemiesHandler)
            report(who + " is a walker, which needs \"enemiesHandler\": true");
        // A level without walker data counts as having 0 paths, so any path index on a walker is
        // then reported as out of range.
        const int paths = level.walkers ? static_cast<int>(level.walkers->paths.size()) : 0;
        if (enemy.path < 0 || enemy.path >= paths)
            report(who + OutOfRange("walks path", enemy.path, paths, "paths"));
    }

    template <class Report>
    void CheckWalkers(const LevelData& level, const Report& report) {
        if (!data.enemiesHandler) {
            if (level.walkers) report("has walkers, which need \"enemiesHandler\": true");
            return;
        }
        if (!level.walkers) return report("needs walkers: the scene has the walker handler");
        const WalkerData& walkers = *level.walkers;
        const int target = EnemiesHandler::KillTarget(level.index);
        if (level.killTarget != target)
            report("the walker handler sets the kill target " + std::to_string(target) +
                   " for this level, not " + std::to_string(level.killTarget));
        const int spawns = static_cast<int>(walkers.spawnPoints.size());
        if (spawns < target)
            report("has " + std::to_string(spawns) + " walker spawn points for a kill target of " +
                   std::to_string(target));
        // With no spawn points no value fits the range, so this is reported as well as the
        // shortage above.
        if (walkers.alreadyCreated < 1 || walkers.alreadyCreated > spawns)
            report("alreadyCreated must be between 1 and the spawn point count " +
                   std::to_string(spawns));
        const int npcs = CountFamily(level, EnemyFamily::Npc);
        // NPCs from every cover group of the level are added to the walkers standing at the start.
        // 2 walkers and 2 NPCs make 4, over the usual limit of 3, but they fit at level index 11,
        // where the limit is 5.
        if (walkers.alreadyCreated + npcs > WalkersAtOnce(level.index))
            report("starts with " + std::to_string(walkers.alreadyCreated) + " walkers and " +
                   std::to_string(npcs) + " NPCs; more than " +
                   std::to_string(WalkersAtOnce(level.index)) +
                   " bodies at once hold the next walker back for good");
        CheckPaths(walkers, report);
    }

    template <class Report>
    void CheckPaths(const WalkerData& walkers, const Report& report) {
        const int paths = static_cast<int>(walkers.paths.size());
        for (size_t s = 0; s < walkers.spawnPoints.size(); ++s)
            if (walkers.spawnPoints[s].path < 0 || walkers.spawnPoints[s].path >= paths)
                report("walker spawn point " + std::to_string(s + 1) +
                       OutOfRange("walks path", walkers.spawnPoints[s].path, paths, "paths"));
        for (size_t p = 0; p < walkers.paths.size(); ++p) {
            const WalkerPath& path = walkers.paths[p];
            const std::string name = "walker path " + std::to_string(p);
            if (path.points.size() < 2) report(name + " needs at least two points");
            const int points = static_cast<int>(path.points.size());
            // An empty attack list passes. Waypoints count from 0, so a path of 4 points takes 0
            // to 3.
            for (int at : path.attackAt)
                if (at < 0 || at >= points)
                    report(name + OutOfRange("attacks at waypoint", at, points, "points"));
        }
    }

    // Narrower than CountedEnemies: a walker placed in a cover group adds to the kill target but
    // not to its group's own count, so the two tests must stay separate.
    static bool CountsForGroup(const EnemyData& enemy) {
        return enemy.family != EnemyFamily::Walker && !enemy.companion;
    }

    static int CountFamily(const LevelData& level, EnemyFamily family) {
        int count = 0;
        for (const CoverGroupData& group : level.covers)
            count += static_cast<int>(
                std::count_if(group.enemies.begin(), group.enemies.end(),
                              [&](const EnemyData& e) { return e.family == family; }));
        return count;
    }

    // Adds the enemies placed in cover groups to the walkers the handler will make. 10 spawn
    // points with a target of 8 add 8, and 5 spawn points add just 5. On the endless map, only
    // walkers are counted.
    int CountedEnemies(int map, const LevelData& level) const {
        int counted = 0;
        for (const CoverGroupData& group : level.covers)
            for (const EnemyData& enemy : group.enemies)
                if (enemy.family == EnemyFamily::Walker || (!enemy.companion && map != kEndlessMap))
                    ++counted;
        // The walker handler spawns walkers until it has made as many as the kill target.
        if (data.enemiesHandler && level.walkers)
            counted += std::min(static_cast<int>(level.walkers->spawnPoints.size()),
                                EnemiesHandler::KillTarget(level.index));
        return counted;
    }

    static std::string BlockNote(const BlockData& block) {
        return block.name.empty() ? "a " + block.kind : "the " + block.kind + " " + block.name;
    }
    static std::string PostNote(const EnemyData& enemy) {
        return enemy.post.empty() ? "" : " (post " + enemy.post + ")";
    }

    template <class Report>
    void CheckSightLines(const LevelData& level, const Report& report) {
        // A copy, because the covers are added to the scene's geometry for this level alone.
        // Covers from every group go in, so an enemy can be hidden by its own cover or by one that
        // belongs to another group.
        std::vector<BlockData> blocks = data.geometry;
        for (const CoverGroupData& group : level.covers)
            for (const EnemyData& enemy : group.enemies)
                if (enemy.cover != CoverKind::None) blocks.push_back(CoverBlock(enemy));
        const Vector3 eye = level.start.position + Vector3(0, kPlayerEyeHeight, 0);
        for (size_t g = 0; g < level.covers.size(); ++g)
            for (size_t e = 0; e < level.covers[g].enemies.size(); ++e) {
                const EnemyData& enemy = level.covers[g].enemies[e];
                if (enemy.family == EnemyFamily::Walker || enemy.companion) continue;
                const Vector3 head = enemy.position + Vector3(0, kEnemyHeadHeight, 0);
                for (const BlockData& block : blocks)
                    if (SegmentHitsBlock(eye, head, block)) {
                        report("cover group " + std::to_string(g + 1) + " enemy " +
                               std::to_string(e + 1) + PostNote(enemy) +
                               " cannot be seen from the start point (" + BlockNote(block) +
                               " is in the way)");
                        // One blocking box is enough; going on would report the same enemy once
                        // for each box in the way.
                        break;
                    }
            }
    }

    const SceneLevelData& data;
    std::vector<ContentProblem> problems;
};

}  // namespace

// The level is printed from 1 while the field counts from 0, so index 3 reads "level 4". It
// appears only together with a map; a problem with map -1 shows just the file and the message.
std::string ContentProblem::ToString() const {
    std::string text = file.empty() ? "" : file + ": ";
    if (map >= 0) {
        text += "map " + std::to_string(map);
        if (level >= 0) text += " level " + std::to_string(level + 1);
        text += ": ";
    }
    return text + message;
}

std::string ContentProblem::Lines(const std::vector<ContentProblem>& problems) {
    std::string text;
    for (const ContentProblem& problem : problems) text += problem.ToString() + "\n";
    return text;
}

std::vector<ContentProblem> ContentValidator::Check(const SceneLevelData& data) {
    return Checker(data).Run();
}

std::vector<ContentProblem> ContentValidator::CheckAll(const std::filesystem::path& contentDir) {
    std::vector<ContentProblem> problems;
    for (const GameplaySceneInfo& info : GameplayScenes()) {
        const std::filesystem::path file = LevelDataPath(info.scene, contentDir);
        // A file that fails to load gives one problem and the loop goes on to the next scene. The
        // file field stays empty, so ToString prints the loader's error with no prefix.
        const JsonExpected<SceneLevelData> loaded = LoadLevelData(file);
        if (!loaded) {
            problems.push_back({"", -1, -1, loaded.Error()});
            continue;
        }
        // Compares the scene asked for with the one the file names. Check knows only the latter,
        // so a file holding another scene's valid content could pass it.
        if (loaded->scene != info.scene)
            problems.push_back(
                {file.string(), -1, -1,
                 "holds scene \"" + loaded->scene + "\", not \"" + std::string(info.scene) + "\""});
        for (ContentProblem& problem : Check(*loaded)) problems.push_back(std::move(problem));
    }
    return problems;
}
