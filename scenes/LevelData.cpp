#include "scenes/LevelData.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <span>

#include "platform/core/ContentDirectory.h"

namespace {

using Keys = std::initializer_list<std::string_view>;

// Walks one document, keeping the first problem with the level it was found in.
class Reader {
public:
    explicit Reader(std::string file) : file(std::move(file)) {}

    void EnterLevel(int map, int index) {
        where = "map " + std::to_string(map) + " level " + std::to_string(index + 1);
    }
    void LeaveLevel() { where.clear(); }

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
        for (std::string_view key : required)
            if (!node.Has(key)) return Fail(node, "missing member \"" + std::string(key) + "\"");
        auto members = node.Members();
        for (const auto& [key, value] : *members) {
            const auto known = [&name = key](Keys keys) {
                return std::find(keys.begin(), keys.end(), name) != keys.end();
            };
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
    bool Vec3(const JsonNode& node, Vector3& out) {
        auto elements = node.Elements();
        if (!elements || elements->size() != 3)
            return Fail(node, "expected an array of three numbers [x, y, z]");
        for (int i = 0; i < 3; ++i)
            if (!Float((*elements)[i], out[i])) return false;
        return true;
    }
    // An array whose every element `read` accepts.
    template <class T, class Read>
    bool List(const JsonNode& node, std::vector<T>& out, Read read) {
        auto elements = node.Elements();
        if (!elements) return Fail(node, "expected an array");
        for (const JsonNode& element : *elements) {
            T item{};
            if (!read(element, item)) return false;
            out.push_back(std::move(item));
        }
        return true;
    }

    // Reads member `key` when present; `read` takes the member's node.
    template <class Read>
    bool Optional(const JsonNode& node, std::string_view key, Read read) {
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
    std::string where;
    std::string problem_;
};

// One of `names`, by its text.
bool ReadKind(Reader& r, const JsonNode& node, const std::vector<std::string_view>& names,
              std::string& out, std::string_view what) {
    if (!r.String(node, out)) return false;
    if (std::find(names.begin(), names.end(), out) != names.end()) return true;
    std::string known;
    for (std::string_view name : names) known += (known.empty() ? "" : ", ") + std::string(name);
    return r.Fail(node, "unknown " + std::string(what) + " \"" + out + "\" (known: " + known + ")");
}

bool ReadSize(Reader& r, const JsonNode& node, Vector3& out) {
    if (!r.Vec3(node, out)) return false;
    if (out.x <= 0 || out.y <= 0 || out.z <= 0) return r.Fail(node, "sizes must be positive");
    return true;
}

bool ReadBlock(Reader& r, const JsonNode& node, BlockData& out) {
    if (!r.Object(node, {"kind", "position", "size"}, {"facing"})) return false;
    return ReadKind(r, *node.Member("kind"), BlockKinds(), out.kind, "block kind") &&
           r.Vec3(*node.Member("position"), out.position) &&
           ReadSize(r, *node.Member("size"), out.size) &&
           r.Optional(node, "facing", [&](const JsonNode& n) { return r.Float(n, out.facing); });
}

bool ReadProp(Reader& r, const JsonNode& node, PropData& out) {
    if (!r.Object(node, {"kind", "position"}, {"size", "facing"})) return false;
    return ReadKind(r, *node.Member("kind"), PropKinds(), out.kind, "prop kind") &&
           r.Vec3(*node.Member("position"), out.position) &&
           r.Optional(node, "size", [&](const JsonNode& n) { return ReadSize(r, n, out.size); }) &&
           r.Optional(node, "facing", [&](const JsonNode& n) { return r.Float(n, out.facing); });
}

bool ReadFamily(Reader& r, const JsonNode& node, EnemyFamily& out) {
    std::string text;
    if (!ReadKind(r, node, {"soldier", "npc", "walker"}, text, "enemy family")) return false;
    out = text == "soldier" ? EnemyFamily::Soldier
          : text == "npc"   ? EnemyFamily::Npc
                            : EnemyFamily::Walker;
    return true;
}

bool ReadCover(Reader& r, const JsonNode& node, CoverKind& out) {
    std::string text;
    if (!ReadKind(r, node, {"none", "wall", "crate", "sandbags"}, text, "cover")) return false;
    out = text == "wall"       ? CoverKind::Wall
          : text == "crate"    ? CoverKind::Crate
          : text == "sandbags" ? CoverKind::Sandbags
                               : CoverKind::None;
    return true;
}

// Members an enemy of each family may carry beyond family, position and facing.
std::span<const std::string_view> FamilyMembers(EnemyFamily family) {
    static constexpr std::string_view soldier[] = {"hitPoints", "crouchStandFire", "companion",
                                                   "cover", "callsReinforcements"};
    static constexpr std::string_view npc[] = {"hitPoints", "patrol"};
    static constexpr std::string_view walker[] = {"path"};
    switch (family) {
        case EnemyFamily::Soldier:
            return soldier;
        case EnemyFamily::Npc:
            return npc;
        case EnemyFamily::Walker:
            break;
    }
    return walker;
}

bool ReadEnemy(Reader& r, const JsonNode& node, EnemyData& out) {
    if (!node.IsObject()) return r.Fail(node, "expected an object");
    if (!r.Required(node, "family",
                    [&](const JsonNode& n) { return ReadFamily(r, n, out.family); }))
        return false;
    const std::span<const std::string_view> allowed = FamilyMembers(out.family);
    auto members = node.Members();
    for (const auto& [key, value] : *members) {
        const bool common = key == "family" || key == "position" || key == "facing";
        if (!common && std::find(allowed.begin(), allowed.end(), key) == allowed.end())
            return r.Fail(value, "member \"" + key + "\" does not apply to this enemy family");
    }
    const bool needsHitPoints = out.family != EnemyFamily::Walker;
    return r.Required(node, "position",
                      [&](const JsonNode& n) { return r.Vec3(n, out.position); }) &&
           r.Required(node, "facing", [&](const JsonNode& n) { return r.Float(n, out.facing); }) &&
           (!needsHitPoints ||
            r.Required(node, "hitPoints",
                       [&](const JsonNode& n) { return r.Float(n, out.hitPoints); })) &&
           r.Optional(node, "crouchStandFire",
                      [&](const JsonNode& n) { return r.Bool(n, out.crouchStandFire); }) &&
           r.Optional(node, "companion",
                      [&](const JsonNode& n) { return r.Bool(n, out.companion); }) &&
           r.Optional(node, "cover",
                      [&](const JsonNode& n) { return ReadCover(r, n, out.cover); }) &&
           r.Optional(node, "callsReinforcements",
                      [&](const JsonNode& n) { return r.Bool(n, out.callsReinforcements); }) &&
           r.Optional(node, "patrol",
                      [&](const JsonNode& n) {
                          return r.List(n, out.patrol, [&](const JsonNode& p, Vector3& v) {
                              return r.Vec3(p, v);
                          });
                      }) &&
           (out.family != EnemyFamily::Walker ||
            r.Required(node, "path", [&](const JsonNode& n) { return r.Int(n, out.path); }));
}

bool ReadCoverGroup(Reader& r, const JsonNode& node, CoverGroupData& out) {
    if (!r.Object(node, {"enemies"})) return false;
    return r.List(*node.Member("enemies"), out.enemies,
                  [&](const JsonNode& n, EnemyData& e) { return ReadEnemy(r, n, e); });
}

bool ReadPath(Reader& r, const JsonNode& node, WalkerPath& out) {
    if (!r.Object(node, {"points"}, {"attackAt"})) return false;
    return r.List(*node.Member("points"), out.points, [&](const JsonNode& n, Vector3& v) {
        return r.Vec3(n, v);
    }) && r.Optional(node, "attackAt", [&](const JsonNode& n) {
        return r.List(n, out.attackAt, [&](const JsonNode& e, int& i) { return r.Int(e, i); });
    });
}

bool ReadSpawnPoint(Reader& r, const JsonNode& node, WalkerSpawnPoint& out) {
    if (!r.Object(node, {"position", "path"})) return false;
    return r.Vec3(*node.Member("position"), out.position) && r.Int(*node.Member("path"), out.path);
}

bool ReadWalkers(Reader& r, const JsonNode& node, WalkerData& out) {
    if (!r.Object(node, {"alreadyCreated", "spawnPoints", "paths"})) return false;
    return r.Int(*node.Member("alreadyCreated"), out.alreadyCreated) &&
           r.List(
               *node.Member("spawnPoints"), out.spawnPoints,
               [&](const JsonNode& n, WalkerSpawnPoint& s) { return ReadSpawnPoint(r, n, s); }) &&
           r.List(*node.Member("paths"), out.paths,
                  [&](const JsonNode& n, WalkerPath& p) { return ReadPath(r, n, p); });
}

bool ReadStart(Reader& r, const JsonNode& node, StartPoint& out) {
    if (!r.Object(node, {"position", "facing"})) return false;
    return r.Vec3(*node.Member("position"), out.position) &&
           r.Float(*node.Member("facing"), out.facing);
}

bool ReadLevel(Reader& r, const JsonNode& node, LevelData& out) {
    if (!r.Object(node, {"start", "killTarget", "hitPoints", "claimWeapon", "covers"},
                  {"walkers", "props"}))
        return false;
    return ReadStart(r, *node.Member("start"), out.start) &&
           r.Int(*node.Member("killTarget"), out.killTarget) &&
           r.Int(*node.Member("hitPoints"), out.hitPoints) &&
           r.Bool(*node.Member("claimWeapon"), out.claimWeapon) &&
           r.List(*node.Member("covers"), out.covers,
                  [&](const JsonNode& n, CoverGroupData& g) { return ReadCoverGroup(r, n, g); }) &&
           r.Optional(node, "walkers",
                      [&](const JsonNode& n) {
                          out.walkers.emplace();
                          return ReadWalkers(r, n, *out.walkers);
                      }) &&
           r.Optional(node, "props", [&](const JsonNode& n) {
               return r.List(n, out.props,
                             [&](const JsonNode& p, PropData& d) { return ReadProp(r, p, d); });
           });
}

bool ReadGroup(Reader& r, const JsonNode& node, LevelGroupData& out) {
    if (!r.Object(node, {"map", "levels"})) return false;
    if (!r.Int(*node.Member("map"), out.map)) return false;
    auto levels = node.Member("levels")->Elements();
    if (!levels) return r.Fail(*node.Member("levels"), "expected an array");
    for (size_t i = 0; i < levels->size(); ++i) {
        r.EnterLevel(out.map, static_cast<int>(i));
        LevelData level;
        level.index = static_cast<int>(i);
        if (!ReadLevel(r, (*levels)[i], level)) return false;
        out.levels.push_back(std::move(level));
    }
    r.LeaveLevel();
    return true;
}

bool ReadScene(Reader& r, const JsonNode& root, SceneLevelData& out) {
    if (!r.Object(
            root, {"scene", "groups"},
            {"desertLevelHandler", "enemiesHandler", "bulletMover", "tips", "geometry", "props"}))
        return false;
    const auto flag = [&](std::string_view key, bool& field) {
        return r.Optional(root, key, [&](const JsonNode& n) { return r.Bool(n, field); });
    };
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
                      [&](const JsonNode& n) {
                          return r.List(n, out.props, [&](const JsonNode& p, PropData& d) {
                              return ReadProp(r, p, d);
                          });
                      }) &&
           r.List(*root.Member("groups"), out.groups,
                  [&](const JsonNode& n, LevelGroupData& g) { return ReadGroup(r, n, g); });
}

JsonExpected<SceneLevelData> FromDocument(const JsonResult& parsed) {
    if (!parsed) return JsonExpected<SceneLevelData>::Failure(parsed.Error());
    Reader reader(parsed.Name());
    SceneLevelData data;
    data.fileName = parsed.Name();
    if (!ReadScene(reader, parsed.Root(), data))
        return JsonExpected<SceneLevelData>::Failure(reader.problem());
    return data;
}

}  // namespace

Vector3 InFront(Vector3 position, float facing, float distance) {
    const float radians = facing * Mathf::Deg2Rad;
    return position + Vector3(std::sin(radians), 0, std::cos(radians)) * distance;
}

BlockData CoverBlock(const EnemyData& enemy) {
    BlockData block;
    block.position = InFront(enemy.position, enemy.facing, kCoverDistance);
    block.facing = enemy.facing;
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
        case CoverKind::None:
            block.kind = "none";
            break;
    }
    return block;
}

const LevelGroupData* SceneLevelData::Group(int map) const {
    for (const LevelGroupData& group : groups)
        if (group.map == map) return &group;
    return nullptr;
}

const std::vector<GameplaySceneInfo>& GameplayScenes() {
    static const std::vector<GameplaySceneInfo> scenes = {
        {"DustEnvironment", {0, 2, 4}}, {"DockYard", {1}}, {"Dust2", {3}}, {"GamePlay", {5}},
        {"Endless_Mode", {7}},
    };
    return scenes;
}

const GameplaySceneInfo* GameplaySceneOfMap(int map) {
    for (const GameplaySceneInfo& info : GameplayScenes())
        if (std::find(info.maps.begin(), info.maps.end(), map) != info.maps.end()) return &info;
    return nullptr;
}

const std::vector<std::string_view>& PropKinds() {
    static const std::vector<std::string_view> kinds = {
        "coin",           "barrel",   "mine",   "breakableCrate", "fallingProp",    "gameOverZone",
        "extractionZone", "windmill", "flag",   "water",          "rocketSounds",   "gong",
        "climbEdge",      "drone",    "turret", "hazard",         "monsterTrigger",
    };
    return kinds;
}

const std::vector<std::string_view>& BlockKinds() {
    static const std::vector<std::string_view> kinds = {
        "ground", "building", "wall", "crate", "container", "tower", "sandbags", "rock",
    };
    return kinds;
}

std::filesystem::path LevelDataPath(std::string_view scene,
                                    const std::filesystem::path& contentDir) {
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
    return FromDocument(JsonFile::Parse(text, nameForMessages));
}
