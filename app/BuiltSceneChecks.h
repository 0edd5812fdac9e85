#pragma once
// BuiltSceneChecks: the level content checked on the scene the game builds from it, with
// the game's own ray casts and overlap queries (enemy bodies and the player's capsule
// left out, triggers ignored), for every level of every gameplay scene:
//  - every soldier and NPC (companions aside) can be seen standing from the start: the
//    ray from the player's eye to its head reaches it;
//  - a soldier that hides and peeks is out of sight when crouched: the ray to its crouched
//    head meets its cover;
//  - no enemy and no start point stands inside geometry;
//  - every walker route is walkable (nothing solid on the way between its waypoints at
//    knee height) and ends within the walkers' reach of the start;
//  - every enemy is within the reach of the weapon the level gives.
// Each problem names the level, the post (or start or route) and the rule.
#include <filesystem>
#include <vector>

#include "scenes/ContentValidator.h"

class BuiltSceneChecks {
public:
    // How far from the start a walker route may end and still bring its walkers to the
    // player.
    static constexpr float kWalkerReach = 40;

    // Builds each level of each gameplay scene under `contentDir` in a headless engine and
    // checks it. Files that do not load are left to the content validator.
    static std::vector<ContentProblem> CheckAll(const std::filesystem::path& contentDir);
};
