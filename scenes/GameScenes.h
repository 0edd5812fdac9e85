#pragma once
// GameScenes: the build's scene list. Registers every scene of the game with the engine
// and names the first one (the start-up scene).
#include <string>

class Engine;

class GameScenes {
public:
    // Registers the scenes; returns the first scene's name (empty while the build has none).
    static std::string Register(Engine& engine);
};
