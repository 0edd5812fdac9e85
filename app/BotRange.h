#pragma once
// BotRange: a practice range built from the real kits, where the bot is tested and
// measured until the gameplay scenes are in the build: ground, a player (the kit's
// player, movement and input, the main camera at its eyes with the range's look, a
// sniper rifle), a touch HUD (look stick, fire button, zoom button and slider, reload
// button), and enemies: soldiers of the tactical kit standing in the open or hiding
// behind low walls and peeking, walkers on paths, kit NPCs. The range's hit routing
// stands in for a mission's: rounds reach soldier hit boxes, walkers and NPCs.
#include <string>
#include <vector>

#include "platform/math/Vector3.h"

class Engine;
class GameObject;
class Scene;

struct RangeEnemy {
    enum class Kind { Standing, Peeking, Walker, Npc };
    Kind kind = Kind::Standing;
    Vector3 position;
    float health = 100;
    float peekPeriod = 3;  // Peeking: seconds down, then up
    float walkSpan = 6;    // Walker: it paces this far to the right and back
};

struct RangeLayout {
    std::vector<RangeEnemy> enemies;
    float playerHitPoints = 100;
    float soldierDamage = 2;  // per round
    bool soldiersFire = true;
    int weaponDamage = 100;

    // A mission's worth: soldiers in the open and behind cover at 20 to 60 m, walkers.
    static RangeLayout Standard();
};

class BotRange {
public:
    static constexpr const char* kSceneName = "BotRange";

    // Adds the range to the build under kSceneName; returns that name.
    static std::string Register(Engine& engine, RangeLayout layout);
    // Builds the range into the scene being built.
    static void Build(const RangeLayout& layout);
};
