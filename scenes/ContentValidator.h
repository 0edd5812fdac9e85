#pragma once
// ContentValidator: checks that the level files make playable missions, the way the
// mission components will read them. Every problem names the file, the map and level
// (when it is about one) and what is wrong:
//  - each scene file serves exactly its maps, each with a list of 20 levels;
//  - every level has cover groups and no group is empty (the cover handler opens group 0
//    and counts each group's children);
//  - the counted enemies reach the kill target: companions never count, soldiers and NPCs
//    do not count in the endless mode, walkers always count; a group that holds an enemy
//    the group's count never sees (a companion, a walker) must be the last, or the groups
//    after it never come;
//  - walker levels (scenes with the walker handler) take their kill target from that
//    handler's table, have spawn points for the whole target, no more walkers standing at
//    the start than may be alive at once, and a bullet camera in the scene for the final
//    shot (a plain hit does not kill the last walker);
//  - references are in range (spawn point paths, walker paths, attack waypoints), and
//    features are used only where the scene carries their handler;
//  - every counted soldier and NPC can be seen standing from the start point, over the
//    scene's geometry and the level's covers.
#include <filesystem>
#include <string>
#include <vector>

#include "scenes/LevelData.h"

struct ContentProblem {
    std::string file;
    int map = -1;    // -1: about the whole file
    int level = -1;  // level index within the map's group; -1: about the whole group
    std::string message;

    // "data/levels/DockYard.json: map 1 level 4: cover group 2 is empty".
    std::string ToString() const;
    // Each problem on a line of its own.
    static std::string Lines(const std::vector<ContentProblem>& problems);
};

class ContentValidator {
public:
    // Every problem of one scene file's content (for the scene it names).
    static std::vector<ContentProblem> Check(const SceneLevelData& data);
    // Loads and checks the file of every gameplay scene under `contentDir`.
    static std::vector<ContentProblem> CheckAll(const std::filesystem::path& contentDir);
};
