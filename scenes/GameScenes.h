#pragma once
// GameScenes: the build's scene list. Registers every scene of the game with the engine,
// in build order, and names the first one, the start-up scene. Registering is the app's
// start: class-level state left by an earlier run in the same process is forgotten.
#include <string>

class Engine;

class GameScenes {
public:
    // Registers the scenes; returns the first scene's name ("StartUp").
    static std::string Register(Engine& engine);
};
