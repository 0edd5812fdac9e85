/*
 * Turns JSON text into checked SceneLevelData and finds starts, posts, routes, groups and scenes
 * in the result. FromDocument makes one Reader, which the Read functions pass down from the scene
 * to its place, groups and levels. Each returns false on a problem, which stops the && chains
 * above it, while the Reader keeps the message. The place has to be read before the groups,
 * because levels look up its starts, posts and routes by name and copy what they need. A failed
 * load hands back the message and none of the half-filled data.
 */
#include "scenes/LevelData.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <sstream>

#include "platform/core/ContentDirectory.h"
#include "platform/core/NumberText.h"

namespace {

using Keys = std::initializer_list<std::string_view>;

// Sane bounds of a level's numbers: no place reaches 10 km from its origin, a facing is
// an angle in degrees, and no enemy or player takes more than a few hundred rounds.
constexpr float kWorldReach = 10'000;
// Applied on both sides of zero, so -90 and 270 are both accepted for the same turn.
constexpr float kMostFacing = 360;
// One limit for three checks: a level's shared hit points, the "hp=" word of a single enemy and
// the player's own count.
constexpr float kMostHitPoints = 100'000;

// Stream formatting keeps limits short in messages: 10000 comes out as "10000", where
// std::to_string would give "10000.000000".
std::string LevelFigure(float value) {
    std::ostringstream text;
    text << value;
    return text.str();
}

// Walks one document, keeping the first problem with the level it was found in.
class Reader {
public:
    explicit Reader(std::string file) : file(std::move(file)) {}

    // The index counts from 0 but the message from 1, so index 3 of map 1 reads "map 1 level 4".
    // The JSON pointer in the same message still counts from 0.
    void EnterLevel(int map, int index) {
        where = "map " + std::to_string(map) + " level " + std::to_string(index + 1);
    }
    // Without this, a problem in the next group's own members would be blamed on the last level of
    // the group before.
    void LeaveLevel() { where.clear(); }

    // Returns false in both cases, so a caller can write "return Fail(...)". Only the first
    // problem is kept; a later call leaves the message as it is. The parts are file, level,
    // pointer and problem, and the level and pointer are left out when empty.
    bool Fail(const JsonNode& node, std::string_view problem) {
        if (!problem_.empty()) return false;
        problem_ = file + ": ";
        if (!where.empty()) problem_ += where + ": ";
        if (!node.Pointer().empty()) problem_ += node.Pointer() + ": ";
        problem_ += problem;
        return false;
    }
    const std::string& problem() const { return problem_; }

    // An object holding every `required` member and nothing beyond `required` and `optional`.
    bool Object(const JsonNode& node, Keys required, Keys optional = {}) {
        if (!node.IsObject()) return Fail(node, "expected an object");
        // Missing members are looked for before unknown ones, so a misspelt required member is
        // reported as missing under its right name. Once Object returns true, callers may
        // dereference Member() for the required keys without a test.
        for (std::string_view key : required)
            if (!node.Has(key)) return Fail(node, "missing member \"" + std::string(key) + "\"");
        auto members = node.Members();
        for (const auto& [key, value] : *members) {
            const auto known = [&name = key](Keys keys) {
                return std::find(keys.begin(), keys.end(), name) != keys.end();
            };
            // Fails on the member's value rather than on the object, so the pointer in the message
            // leads to the unknown member itself.
            if (!known(required) && !known(optional))
                return Fail(value, "unknown member \"" + key + "\"");
        }
        return true;
    }

    bool Int(const JsonNode& node, int& out) {
        auto value = node.Int();
        if (!value) return Fail(node, "expected an integer");
        out = *value;
        return true;
    }
    bool Float(const JsonNode& node, float& out) {
        auto value = node.Number();
        // Finiteness is tested after narrowing: 1e39 is a finite double but too large for a float.
        if (!value || !std::isfinite(static_cast<float>(*value)))
            return Fail(node, "expected a finite number");
        out = static_cast<float>(*value);
        return true;
    }
    bool Bool(const JsonNode& node, bool& out) {
        auto value = node.Bool();
        if (!value) return Fail(node, "expected true or false");
        out = *value;
        return true;
    }
    bool String(const JsonNode& node, std::string& out) {
        auto value = node.String();
        if (!value) return Fail(node, "expected a string");
        out = *value;
        return true;
    }
    // A number within lowest .. highest; `what` names the quantity in the message.
    bool Within(const JsonNode& node, float& out, float lowest, float highest, const char* what) {
        // Both bounds are inclusive. The number is already in `out` when the range test fails, so
        // a caller has to heed the result and not the value.
        if (!Float(node, out)) return false;
        if (out >= lowest && out <= highest) return true;
        return Fail(node, std::string(what) + " must lie within " + LevelFigure(lowest) + " .. " +
                              LevelFigure(highest));
    }
    // Points and sizes of the world, in metres.
    bool Vec3(const JsonNode& node, Vector3& out) {
        // Exactly three elements are required. The first bad coordinate ends the loop, and the
        // message points at that element, not at the whole array.
        auto elements = node.Elements();
        if (!elements || elements->size() != 3)
            return Fail(node, "expected an array of three numbers [x, y, z]");
        for (int i = 0; i < 3; ++i)
            if (!Within((*elements)[i], out[i], -kWorldReach, kWorldReach, "a coordinate"))
                return false;
        return true;
    }
    bool IntWithin(const JsonNode& node, int& out, int lowest, int highest, const char* what) {
        if (!Int(node, out)) return false;
        if (out >= lowest && out <= highest) return true;
        return Fail(node, std::string(what) + " must lie within " + std::to_string(lowest) +
                              " .. " + std::to_string(highest));
    }
    bool Facing(const JsonNode& node, float& out) {
        return Within(node, out, -kMostFacing, kMostFacing, "a facing");
    }
    bool HitPoints(const JsonNode& node, float& out) {
        // Within lets 0 through, so the next line rules it out: -5 gets the range message and 0
        // gets "must be positive".
        if (!Within(node, out, 0, kMostHitPoints, "hit points")) return false;
        return out > 0 || Fail(node, "hit points must be positive");
    }
    // An array whose every element `read` accepts.
    template <class T, class Read>
    bool List(const JsonNode& node, std::vector<T>& out, Read read) {
        // Elements are appended and `out` is not cleared first. ReadLevel relies on this to add a
        // level's props behind those of its start.
        auto elements = node.Elements();
        if (!elements) return Fail(node, "expected an array");
        for (const JsonNode& element : *elements) {
            // Value-initialised for each element, so members the file leaves out keep the defaults
            // of the type.
            T item{};
            if (!read(element, item)) return false;
            out.push_back(std::move(item));
        }
        return true;
    }

    // Reads member `key` when present; `read` takes the member's node.
    template <class Read>
    bool Optional(const JsonNode& node, std::string_view key, Read read) {
        // An absent member counts as success and leaves the field at its default. A present one
        // has to pass its reader in full.
        if (!node.Has(key)) return true;
        return read(*node.Member(key));
    }
    template <class Read>
    bool Required(const JsonNode& node, std::string_view key, Read read) {
        if (!node.Has(key)) return Fail(node, "missing member \"" + std::string(key) + "\"");
        return read(*node.Member(key));
    }

private:
    std::string file;
    // Empty outside a level; Fail then leaves this part out of the message.
    std::string where;
    // Empty means no problem so far, which is what Fail tests before it writes.
    std::string problem_;
};

// One of `names`, by its text.
bool ReadKind(Reader& r, const JsonNode& node, const std::vector<std::string_view>& names,
              std::string& out, std::string_view what) {
    // The text is stored in `out` before it is compared, so the message below can quote the
    // unknown word.
    if (!r.String(node, out)) return false;
    if (std::find(names.begin(), names.end(), out) != names.end()) return true;
    std::string known;
    for (std::string_view name : names) known += (known.empty() ? "" : ", ") + std::string(name);
    return r.Fail(node, "unknown " + std::string(what) + " \"" + out + "\" (known: " + known + ")");
}

bool ReadSize(Reader& r, const JsonNode& node, Vector3& out) {
    if (!r.Vec3(node, out)) return false;
    // Together with the reach checked by Vec3, each side ends up above 0 and at most 10000.
    if (out.x <= 0 || out.y <= 0 || out.z <= 0) return r.Fail(node, "sizes must be positive");
    return true;
}

bool ReadBlock(Reader& r, const JsonNode& node, BlockData& out) {
    // This check has to come first: it proves the three required members present, and the chain
    // below dereferences them untested. The chain runs left to right and stops at the first
    // failure. The other readers of objects follow the same pattern.
    if (!r.Object(node, {"kind", "position", "size"}, {"facing", "name"})) return false;
    return ReadKind(r, *node.Member("kind"), BlockKinds(), out.kind, "block kind") &&
           r.Vec3(*node.Member("position"), out.position) &&
           ReadSize(r, *node.Member("size"), out.size) &&
           r.Optional(node, "facing", [&](const JsonNode& n) { return r.Facing(n, out.facing); }) &&
           r.Optional(node, "name", [&](const JsonNode& n) { return r.String(n, out.name); });
}

bool ReadProp(Reader& r, const JsonNode& node, PropData& out) {
    if (!r.Object(node, {"kind", "position"}, {"size", "facing"})) return false;
    // A prop without a size stays 1 x 1 x 1, and one without a facing stays at 0.
    return ReadKind(r, *node.Member("kind"), PropKinds(), out.kind, "prop kind") &&
           r.Vec3(*node.Member("position"), out.position) &&
           r.Optional(node, "size", [&](const JsonNode& n) { return ReadSize(r, n, out.size); }) &&
           r.Optional(node, "facing", [&](const JsonNode& n) { return r.Facing(n, out.facing); });
}

bool ReadProps(Reader& r, const JsonNode& node, std::vector<PropData>& out) {
    return r.List(node, out, [&](const JsonNode& p, PropData& d) { return ReadProp(r, p, d); });
}

// An empty array is accepted, so a route can have no points; WalkerSpawnOnRoute allows for that.
bool ReadPoints(Reader& r, const JsonNode& node, std::vector<Vector3>& out) {
    return r.List(node, out, [&](const JsonNode& p, Vector3& v) { return r.Vec3(p, v); });
}

bool ReadCover(Reader& r, const JsonNode& node, CoverKind& out) {
    std::string text;
    if (!ReadKind(r, node, {"none", "wall", "crate", "sandbags"}, text, "cover")) return false;
    // ReadKind has let only the four listed words through, so the last branch is reached for
    // "none" alone. A new cover word needs both the list above and a branch here.
    out = text == "wall"       ? CoverKind::Wall
          : text == "crate"    ? CoverKind::Crate
          : text == "sandbags" ? CoverKind::Sandbags
                               : CoverKind::None;
    return true;
}

bool ReadPlaceStart(Reader& r, const JsonNode& node, PlaceStart& out) {
    // A start has to state its facing. A post may leave it out because it can be turned toward the
    // start, but a start has nothing to be turned toward.
    if (!r.Object(node, {"name", "position", "facing"}, {"props"})) return false;
    return r.String(*node.Member("name"), out.name) &&
           r.Vec3(*node.Member("position"), out.point.position) &&
           r.Facing(*node.Member("facing"), out.point.facing) &&
           r.Optional(node, "props", [&](const JsonNode& n) { return ReadProps(r, n, out.props); });
}

bool ReadPost(Reader& r, const JsonNode& node, PlacePost& out) {
    if (!r.Object(node, {"name", "position"}, {"facing", "cover", "patrol"})) return false;
    // emplace() fills the optional facing only when the member is there. An explicit facing of 0
    // thus stays distinct from none, which ResolveEnemy takes as "look at the start".
    return r.String(*node.Member("name"), out.name) &&
           r.Vec3(*node.Member("position"), out.position) &&
           r.Optional(node, "facing",
                      [&](const JsonNode& n) { return r.Facing(n, out.facing.emplace()); }) &&
           r.Optional(node, "cover",
                      [&](const JsonNode& n) { return ReadCover(r, n, out.cover); }) &&
           r.Optional(node, "patrol",
                      [&](const JsonNode& n) { return ReadPoints(r, n, out.patrol); });
}

bool ReadRoute(Reader& r, const JsonNode& node, PlaceRoute& out) {
    if (!r.Object(node, {"name", "spawn", "points"}, {"attackAt"})) return false;
    // The name is stored twice: the route's own copy serves the lookup, and the path's copy goes
    // along when ReadWalkers copies the path alone.
    return r.String(*node.Member("name"), out.name) &&
           r.String(*node.Member("name"), out.path.name) &&
           r.Vec3(*node.Member("spawn"), out.spawn) &&
           ReadPoints(r, *node.Member("points"), out.path.points) &&
           r.Optional(node, "attackAt", [&](const JsonNode& n) {
               return r.List(n, out.path.attackAt,
                             [&](const JsonNode& e, int& i) { return r.Int(e, i); });
           });
}

// Names within one list of the place must differ, or a level could not say which it means.
template <class T>
bool UniqueNames(Reader& r, const JsonNode& node, const std::vector<T>& items) {
    // Each name is compared with those before it, so the message points at the second use. Index i
    // fits both the vector and the JSON array because List appended one item per element to a
    // vector that was empty.
    for (size_t i = 0; i < items.size(); ++i)
        for (size_t j = 0; j < i; ++j)
            if (items[i].name == items[j].name)
                return r.Fail((*node.Elements())[i],
                              "the name \"" + items[i].name + "\" is used twice");
    return true;
}

// One entry of a cover group: "<post>" and the words that say who stands there.
struct PostedEnemy {
    std::string post;
    // With no words after the post name, all four stay false and the entry is an ordinary soldier.
    bool peek = false, npc = false, calls = false, mate = false;
    // Empty means the level's shared value applies.
    std::optional<float> hitPoints;
};

// Only the error message uses this text. It has to be kept in step by hand with the words
// ReadPostedEnemy compares.
constexpr std::string_view kPostWords = "peek, npc, calls, mate, hp=N";

bool ReadPostedEnemy(Reader& r, const JsonNode& node, PostedEnemy& out) {
    std::string text;
    if (!r.String(node, text)) return false;
    // Splitting at white space allows extra blanks but means a post whose name contains a space
    // cannot be named here. "roof peek hp=150" gives post "roof", peek set and 150 hit points.
    std::istringstream words(text);
    if (!(words >> out.post)) return r.Fail(node, "expected a post name and its words");
    for (std::string word; words >> word;) {
        if (word == "peek") {
            out.peek = true;
        } else if (word == "npc") {
            out.npc = true;
        } else if (word == "calls") {
            out.calls = true;
        } else if (word == "mate") {
            out.mate = true;
        } else if (word.starts_with("hp=")) {
            float value = 0;
            // substr(3) drops "hp=". Writing !(value > 0) instead of value <= 0 turns away NaN as
            // well. If the word is repeated, the last one counts.
            if (!NumberText::Parse(std::string_view(word).substr(3), value) || !(value > 0) ||
                value > kMostHitPoints)
                return r.Fail(node, "\"" + word +
                                        "\": hit points must be a positive number up to " +
                                        LevelFigure(kMostHitPoints));
            out.hitPoints = value;
        } else {
            return r.Fail(node,
                          "unknown word \"" + word + "\" (known: " + std::string(kPostWords) + ")");
        }
    }
    // Tested after the loop so that the order of the words does not matter: "npc peek" and "peek
    // npc" both fail.
    if (out.npc && (out.peek || out.calls || out.mate))
        return r.Fail(node, "an NPC neither peeks, calls nor fights on the player's side");
    return true;
}

// What a level says about the enemies its tables post.
struct LevelHitPoints {
    // Each stays empty when the level gives no such value. That is an error only once an enemy of
    // that family comes without its own "hp=".
    std::optional<float> soldier, npc;
};

bool ResolveEnemy(Reader& r, const JsonNode& node, const PlaceData& place, const StartPoint& start,
                  const LevelHitPoints& levelHitPoints, EnemyData& out) {
    PostedEnemy posted;
    if (!ReadPostedEnemy(r, node, posted)) return false;
    // The post comes from the shared place, but the enemy is worked out for this level's start.
    // The same post without a facing can therefore look in different directions in two levels.
    const PlacePost* post = place.Post(posted.post);
    if (!post) return r.Fail(node, "unknown post \"" + posted.post + "\"");
    out.post = post->name;
    out.position = post->position;
    // A companion looks where the player looks; an enemy looks at the player.
    out.facing = post->facing.value_or(posted.mate ? start.facing
                                                   : FacingToward(post->position, start.position));
    out.family = posted.npc ? EnemyFamily::Npc : EnemyFamily::Soldier;
    // A reference to whichever shared value fits the family, so the test, the message and the
    // fallback below agree on one source.
    const std::optional<float>& shared = posted.npc ? levelHitPoints.npc : levelHitPoints.soldier;
    if (!posted.hitPoints && !shared)
        return r.Fail(node, std::string("the level gives no ") +
                                (posted.npc ? "\"npcHitPoints\"" : "\"soldierHitPoints\"") +
                                " for post \"" + post->name + "\"");
    // The entry's own value wins: with 100 shared, "hp=150" gives 150 and no word gives 100. The
    // inner 0 is never used, since the check above has proved that one of the two is set.
    out.hitPoints = posted.hitPoints.value_or(shared.value_or(0));
    // An NPC takes the post's patrol but not its cover, and the soldier flags keep their defaults.
    // A soldier at the same post takes the cover but not the patrol.
    if (posted.npc) {
        out.patrol = post->patrol;
        return true;
    }
    out.cover = post->cover;
    out.crouchStandFire = posted.peek;
    out.callsReinforcements = posted.calls;
    out.companion = posted.mate;
    return true;
}

bool ReadCoverGroup(Reader& r, const JsonNode& node, const PlaceData& place,
                    const StartPoint& start, const LevelHitPoints& hitPoints, CoverGroupData& out) {
    return r.List(node, out.enemies, [&](const JsonNode& n, EnemyData& e) {
        return ResolveEnemy(r, n, place, start, hitPoints, e);
    });
}

// The level's walker wave: the routes it uses, spawn points for the kill target and two more.
bool ReadWalkers(Reader& r, const JsonNode& node, const PlaceData& place, int killTarget,
                 WalkerData& out) {
    if (!r.Object(node, {"alreadyCreated", "routes"})) return false;
    std::vector<std::string> names;
    if (!r.Int(*node.Member("alreadyCreated"), out.alreadyCreated) ||
        !r.List(*node.Member("routes"), names,
                [&](const JsonNode& n, std::string& s) { return r.String(n, s); }))
        return false;
    const JsonNode routes = *node.Member("routes");
    // The spawn loop below takes a remainder by the number of routes, which would divide by zero
    // for an empty list.
    if (names.empty()) return r.Fail(routes, "a walker wave needs at least one route");
    std::vector<const PlaceRoute*> used;
    for (size_t i = 0; i < names.size(); ++i) {
        const PlaceRoute* route = place.Route(names[i]);
        if (!route) return r.Fail((*routes.Elements())[i], "unknown route \"" + names[i] + "\"");
        // Points into the place's own vector, which does not change while the groups are read.
        used.push_back(route);
        // Paths are added in step with `used`, so one index serves for both and can be stored as
        // the spawn point's path.
        out.paths.push_back(route->path);
    }
    // Spawn points go round the routes in turn. With killTarget 5 and two routes there are seven,
    // s = 0 to 6: s = 5 takes route 5 % 2 = 1, used 5 / 2 = 2 times before, and so stands 6 m
    // behind that route's spawn.
    for (int s = 0; s < killTarget + 2; ++s) {
        const int route = s % static_cast<int>(used.size());
        out.spawnPoints.push_back({WalkerSpawnOnRoute(*used[static_cast<size_t>(route)],
                                                      s / static_cast<int>(used.size())),
                                   route});
    }
    return true;
}

bool ReadLevel(Reader& r, const JsonNode& node, const PlaceData& place, LevelData& out) {
    if (!r.Object(node, {"start", "killTarget", "hitPoints", "claimWeapon", "covers"},
                  {"soldierHitPoints", "npcHitPoints", "walkers", "objective", "props"}))
        return false;
    // The start is resolved before the enemies because their facing may depend on it, and the
    // objective zone falls back on it.
    if (!r.String(*node.Member("start"), out.startName)) return false;
    const PlaceStart* start = place.Start(out.startName);
    if (!start) return r.Fail(*node.Member("start"), "unknown start \"" + out.startName + "\"");
    out.start = start->point;
    // The start's props go in first; the level's own "props" and the objective zone are appended
    // after them.
    out.props = start->props;
    LevelHitPoints hitPoints;
    const auto optionalFloat = [&](std::string_view key, std::optional<float>& field) {
        return r.Optional(node, key,
                          [&](const JsonNode& n) { return r.HitPoints(n, field.emplace()); });
    };
    // The order of this chain matters, not the order in the file: the shared hit points have to be
    // known before "covers" resolves its enemies, and killTarget before "walkers" counts its spawn
    // points.
    if (!r.Int(*node.Member("killTarget"), out.killTarget) ||
        !r.IntWithin(*node.Member("hitPoints"), out.hitPoints, 1, static_cast<int>(kMostHitPoints),
                     "the player's hit points") ||
        !r.Bool(*node.Member("claimWeapon"), out.claimWeapon) ||
        !optionalFloat("soldierHitPoints", hitPoints.soldier) ||
        !optionalFloat("npcHitPoints", hitPoints.npc) ||
        !r.List(*node.Member("covers"), out.covers,
                [&](const JsonNode& n, CoverGroupData& g) {
                    return ReadCoverGroup(r, n, place, out.start, hitPoints, g);
                }) ||
        !r.Optional(node, "walkers",
                    [&](const JsonNode& n) {
                        // Filled only when the member is present, so an empty optional marks a
                        // level without a walker wave.
                        out.walkers.emplace();
                        return ReadWalkers(r, n, place, out.killTarget, *out.walkers);
                    }) ||
        !r.Optional(node, "props", [&](const JsonNode& n) { return ReadProps(r, n, out.props); }))
        return false;
    // The objective zone the pointing arrow shows: at the named post, else the first one.
    std::string objective;
    if (!r.Optional(node, "objective", [&](const JsonNode& n) { return r.String(n, objective); }))
        return false;
    // The last resort, for a level that names no objective and whose first cover group is absent
    // or empty, such as one with walkers alone.
    Vector3 at = out.start.position;
    if (!objective.empty()) {
        const PlacePost* post = place.Post(objective);
        if (!post) return r.Fail(*node.Member("objective"), "unknown post \"" + objective + "\"");
        at = post->position;
    } else if (!out.covers.empty() && !out.covers.front().enemies.empty()) {
        at = out.covers.front().enemies.front().position;
    }
    // The height of the post is dropped: one at (30, 5, -8) puts the zone at (30, 0, -8). This
    // prop is made in code, so it does not pass through ReadKind, but its kind is in PropKinds().
    out.props.push_back({"monsterTrigger", {at.x, 0, at.z}, {12, 4, 12}, 0});
    return true;
}

bool ReadGroup(Reader& r, const JsonNode& node, const PlaceData& place, LevelGroupData& out) {
    if (!r.Object(node, {"map", "levels"})) return false;
    // The map is read before the levels, since EnterLevel needs it to label their problems.
    if (!r.Int(*node.Member("map"), out.map)) return false;
    auto levels = node.Member("levels")->Elements();
    if (!levels) return r.Fail(*node.Member("levels"), "expected an array");
    for (size_t i = 0; i < levels->size(); ++i) {
        // Set before ReadLevel so that a failure anywhere inside the level carries its label. The
        // early return may skip LeaveLevel because the message is complete by then.
        r.EnterLevel(out.map, static_cast<int>(i));
        LevelData level;
        // The index is the position in the array, not a value from the file, so moving a level
        // renumbers it.
        level.index = static_cast<int>(i);
        if (!ReadLevel(r, (*levels)[i], place, level)) return false;
        out.levels.push_back(std::move(level));
    }
    r.LeaveLevel();
    return true;
}

bool ReadPlace(Reader& r, const JsonNode& root, PlaceData& out) {
    // Shared by the three lists of the place, with item types deduced from the vector passed in.
    // Names are compared only after the whole list has been read, and an absent list passes as
    // empty.
    const auto list = [&](std::string_view key, auto& items, auto read) {
        return r.Optional(root, key, [&](const JsonNode& n) {
            return r.List(n, items, [&](const JsonNode& e, auto& item) {
                return read(r, e, item);
            }) && UniqueNames(r, n, items);
        });
    };
    return list("starts", out.starts, ReadPlaceStart) && list("posts", out.posts, ReadPost) &&
           list("routes", out.routes, ReadRoute);
}

bool ReadScene(Reader& r, const JsonNode& root, SceneLevelData& out) {
    // The place's lists are members of the root object itself, so they have to be allowed here
    // although ReadPlace is what reads them.
    if (!r.Object(root, {"scene", "groups"},
                  {"desertLevelHandler", "enemiesHandler", "bulletMover", "tips", "geometry",
                   "props", "starts", "posts", "routes"}))
        return false;
    const auto flag = [&](std::string_view key, bool& field) {
        return r.Optional(root, key, [&](const JsonNode& n) { return r.Bool(n, field); });
    };
    // "groups" stands last in this chain because its levels look names up in out.place, which
    // ReadPlace has to have filled by then.
    return r.String(*root.Member("scene"), out.scene) &&
           flag("desertLevelHandler", out.desertLevelHandler) &&
           flag("enemiesHandler", out.enemiesHandler) && flag("bulletMover", out.bulletMover) &&
           r.Optional(root, "tips",
                      [&](const JsonNode& n) {
                          return r.List(n, out.tips, [&](const JsonNode& t, std::string& s) {
                              return r.String(t, s);
                          });
                      }) &&
           r.Optional(root, "geometry",
                      [&](const JsonNode& n) {
                          return r.List(n, out.geometry, [&](const JsonNode& b, BlockData& d) {
                              return ReadBlock(r, b, d);
                          });
                      }) &&
           r.Optional(root, "props",
                      [&](const JsonNode& n) { return ReadProps(r, n, out.props); }) &&
           ReadPlace(r, root, out.place) &&
           r.List(*root.Member("groups"), out.groups, [&](const JsonNode& n, LevelGroupData& g) {
               return ReadGroup(r, n, out.place, g);
           });
}

JsonExpected<SceneLevelData> FromDocument(const JsonResult& parsed) {
    // A document that did not parse passes its own error on; no Reader is made for it.
    if (!parsed) return JsonExpected<SceneLevelData>::Failure(parsed.Error());
    Reader reader(parsed.Name());
    SceneLevelData data;
    data.fileName = parsed.Name();
    if (!ReadScene(reader, parsed.Root(), data))
        return JsonExpected<SceneLevelData>::Failure(reader.problem());
    return data;
}

}  // namespace

// Sine goes to x and cosine to z, so facing 0 leads along +z and 90 along +x: from the origin,
// facing 90 and distance 2 give (2, 0, 0). Height is unchanged.
Vector3 InFront(Vector3 position, float facing, float distance) {
    const float radians = facing * Mathf::Deg2Rad;
    return position + Vector3(std::sin(radians), 0, std::cos(radians)) * distance;
}

// The inverse of InFront, hence x before z in atan2. From (0, 0, 0) to (5, 0, 5) it gives 45.
// Results lie within -180 to 180, and two points one above the other give 0.
float FacingToward(Vector3 from, Vector3 to) {
    return std::atan2(to.x - from.x, to.z - from.z) * Mathf::Rad2Deg;
}

Vector3 WalkerSpawnOnRoute(const PlaceRoute& route, int timesUsedBefore) {
    if (route.path.points.empty() || timesUsedBefore <= 0) return route.spawn;
    // Points from the first waypoint back to the spawn, so later walkers line up behind it, away
    // from where they are heading. Clearing y keeps them all at the spawn's height.
    Vector3 back = route.spawn - route.path.points.front();
    back.y = 0;
    const float length = back.magnitude();
    // A spawn right above or on the first waypoint gives no direction and would lead to a division
    // by almost zero, so all uses share the spawn itself.
    if (length < 1e-3f) return route.spawn;
    // Dividing by the length makes the step 3 m whatever the distance. Spawn (0, 0, 20), first
    // point (0, 0, 10) and two earlier uses give a factor of 6 / 10 and the position (0, 0, 26).
    return route.spawn + back * (3.0f * static_cast<float>(timesUsedBefore) / length);
}

namespace {
template <class T>
const T* Named(const std::vector<T>& items, std::string_view name) {
    // The result points into the vector, so it holds only as long as the vector is neither changed
    // nor destroyed. UniqueNames has made the first match the only one in loaded data.
    for (const T& item : items)
        if (item.name == name) return &item;
    return nullptr;
}
}  // namespace

const PlaceStart* PlaceData::Start(std::string_view name) const {
    return Named(starts, name);
}
const PlacePost* PlaceData::Post(std::string_view name) const {
    return Named(posts, name);
}
const PlaceRoute* PlaceData::Route(std::string_view name) const {
    return Named(routes, name);
}

BlockData CoverBlock(const EnemyData& enemy) {
    BlockData block;
    // The block is turned like the soldier, so its z size is the depth along the line of fire and
    // x the width across it. A soldier at (4, 0, 2) facing 180 gets its cover at (4, 0, 1).
    block.position = InFront(enemy.position, enemy.facing, kCoverDistance);
    block.facing = enemy.facing;
    // The heights of 1.1 and 1.2 stay below kEnemyHeadHeight, so a standing soldier's head shows
    // above the cover.
    switch (enemy.cover) {
        case CoverKind::Wall:
            block.kind = "wall";
            block.size = {2.4f, 1.2f, 0.4f};
            break;
        case CoverKind::Crate:
            block.kind = "crate";
            block.size = {1.2f, 1.2f, 1.2f};
            break;
        case CoverKind::Sandbags:
            block.kind = "sandbags";
            block.size = {2.0f, 1.1f, 0.8f};
            break;
        // The size keeps its default of 1 x 1 x 1 here, so callers have to test the kind to learn
        // that there is no block.
        case CoverKind::None:
            block.kind = "none";
            break;
    }
    return block;
}

const LevelGroupData* SceneLevelData::Group(int map) const {
    // If two groups carry the same map, the first in file order is found.
    for (const LevelGroupData& group : groups)
        if (group.map == map) return &group;
    return nullptr;
}

const std::vector<GameplaySceneInfo>& GameplayScenes() {
    // Built on the first call and kept until the program ends, so the pointers GameplaySceneOfMap
    // returns stay valid.
    static const std::vector<GameplaySceneInfo> scenes = {
        {"DustEnvironment", {0, 2, 4}}, {"DockYard", {1}}, {"Dust2", {3}}, {"GamePlay", {5}},
        {"Endless_Mode", {7}},
    };
    return scenes;
}

const GameplaySceneInfo* GameplaySceneOfMap(int map) {
    // Map 4 finds "DustEnvironment", the scene that also serves 0 and 2; map 6 is in no list and
    // gives null.
    for (const GameplaySceneInfo& info : GameplayScenes())
        if (std::find(info.maps.begin(), info.maps.end(), map) != info.maps.end()) return &info;
    return nullptr;
}

const std::vector<std::string_view>& PropKinds() {
    // ReadProp accepts these words and no others, so a new kind has to be listed here before a
    // level file can use it.
    static const std::vector<std::string_view> kinds = {
        "coin",           "barrel",   "mine",   "breakableCrate", "fallingProp",    "gameOverZone",
        "extractionZone", "windmill", "flag",   "water",          "rocketSounds",   "gong",
        "climbEdge",      "drone",    "turret", "hazard",         "monsterTrigger",
    };
    return kinds;
}

const std::vector<std::string_view>& BlockKinds() {
    // ReadBlock checks scene geometry against this list. The kinds CoverBlock gives to real cover
    // are in it, but its "none" is not.
    static const std::vector<std::string_view> kinds = {
        "ground", "building", "wall",  "crate",     "container", "tower", "sandbags", "rock",
        "house",  "roof",     "stall", "warehouse", "crane",     "quay",  "ridge",
    };
    return kinds;
}

std::filesystem::path LevelDataPath(std::string_view scene,
                                    const std::filesystem::path& contentDir) {
    // The scene name is used as it stands: "DockYard" gives levels/DockYard.json, and whether the
    // file exists shows only on loading.
    return contentDir / "levels" / (std::string(scene) + ".json");
}

std::filesystem::path LevelDataPath(std::string_view scene) {
    return LevelDataPath(scene, ContentDirectory());
}

JsonExpected<SceneLevelData> LoadLevelData(const std::filesystem::path& file) {
    return FromDocument(JsonFile::Load(file));
}

JsonExpected<SceneLevelData> ParseLevelData(std::string_view text,
                                            std::string_view nameForMessages) {
    // The same checks as for a file, with the given name standing where messages would show the
    // file's.
    return FromDocument(JsonFile::Parse(text, nameForMessages));
}
