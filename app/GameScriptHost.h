#pragma once
// GameScriptHost: what the game adds to the scenario-script runner: the build's scenes
// and the playing commands, all carried out by the built-in bot through the input:
//   aim TARGET [head|body]   turn the camera onto an object (NAME or `nearest`)
//   look DX DY               turn by DX degrees right and DY up
//   fire FRAMES              hold the fire control for that many frames
//   zoom VALUE               zoom the scope and set the zoom slider (a field of view)
//   bot win [TIMEOUT]        play until the mission is won (exit 3 on a defeat, the
//                            revive offer or the timeout)
//   bot play [TIMEOUT]       play until the mission is decided either way
//   print player             the player's position and hit points
#include <functional>
#include <memory>
#include <string>

#include "app/Bot.h"
#include "app/ScriptRunner.h"

class GameScriptHost : public ScriptHost {
public:
    using SceneRegistrar = std::function<std::string(Engine&)>;
    // The game's own scenes by default; tests may build their own.
    explicit GameScriptHost(SceneRegistrar scenes = {}, BotOptions options = {});
    ~GameScriptHost() override;

    std::string RegisterScenes(Engine& engine) override;
    std::map<std::string, Command> Commands() override;

private:
    Bot& BotFor(ScriptRunner& runner);
    // Runs bot-driven frames until `done` or the timeout; false on the timeout.
    bool Drive(ScriptRunner& runner, float timeout, const std::function<bool()>& done);
    CommandOutcome Aim(const ScriptCommand& c, ScriptRunner& runner);
    CommandOutcome Look(const ScriptCommand& c, ScriptRunner& runner);
    CommandOutcome Fire(const ScriptCommand& c, ScriptRunner& runner);
    CommandOutcome Zoom(const ScriptCommand& c, ScriptRunner& runner);
    CommandOutcome Play(const ScriptCommand& c, ScriptRunner& runner);
    CommandOutcome PrintPlayer(const ScriptCommand& c, ScriptRunner& runner);

    SceneRegistrar registrar;
    BotOptions botOptions;
    std::unique_ptr<Bot> bot;
    Engine* botEngine = nullptr;
};
