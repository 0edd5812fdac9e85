#pragma once
// ScriptRunner: plays a scenario script against a fresh engine and writes a transcript
// (see docs/scripting.md). An unknown command or a bad argument stops the run with exit
// code 2; a condition not met in time, with 3; a script that ends normally exits 0.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "app/ScriptParser.h"
#include "app/Transcript.h"

class Engine;
class ScriptRunner;

struct ScriptOptions {
    std::filesystem::path dataDir;
    uint64_t seed = 1;
    int fps = 60;
};

// The result of one command.
struct CommandOutcome {
    enum class Kind { Done, BadCommand, TimedOut };
    Kind kind = Kind::Done;
    std::string message;

    static CommandOutcome Ok() { return {}; }
    static CommandOutcome Bad(std::string why) { return {Kind::BadCommand, std::move(why)}; }
    static CommandOutcome Late(std::string why) { return {Kind::TimedOut, std::move(why)}; }
};

// What the game adds to the runner: its scenes and its own commands (playing, the bot).
class ScriptHost {
public:
    virtual ~ScriptHost() = default;
    // Registers the build's scenes and returns the first one's name.
    virtual std::string RegisterScenes(Engine& engine) = 0;
    // The game's commands by name.
    using Command = std::function<CommandOutcome(const ScriptCommand&, ScriptRunner&)>;
    virtual std::map<std::string, Command> Commands() { return {}; }
    // Before each frame the script steps (a front end writes its input for the frame).
    virtual void BeforeFrame(float /*frameSeconds*/) {}
};

class ScriptRunner {
public:
    ScriptRunner(ScriptOptions options, ScriptHost& host, std::ostream& out);
    ~ScriptRunner();

    // Runs the script; returns the exit code.
    int Run(std::string_view scriptText);

    Engine& engine() { return *engineInstance; }
    Transcript& transcript() { return events; }
    float FrameSeconds() const { return 1.0f / static_cast<float>(options.fps); }
    void StepFrame();
    // Steps frames until the condition holds; false when `timeout` seconds of simulated
    // real time ran out first.
    bool StepUntil(const std::function<bool()>& condition, float timeout);
    bool Booted() const { return booted; }

    // Argument helpers for commands: false with `error` set when malformed.
    static bool ParseFloat(const std::string& word, float& out);
    static bool ParseInt(const std::string& word, int& out);
    // The optional timeout at `index`, or the default 10 s.
    static bool TimeoutAt(const ScriptCommand& command, size_t index, float& timeout);

private:
    using Handler = std::function<CommandOutcome(const ScriptCommand&)>;
    void AddBuiltins();
    CommandOutcome Execute(const ScriptCommand& command);
    CommandOutcome Boot();
    CommandOutcome Print(const ScriptCommand& command);
    CommandOutcome Until(const ScriptCommand& command);
    CommandOutcome Tap(const ScriptCommand& command);
    CommandOutcome Call(const ScriptCommand& command);
    CommandOutcome SetPref(const ScriptCommand& command);
    CommandOutcome Ads(const ScriptCommand& command);
    CommandOutcome AdCommand(const ScriptCommand& command);
    CommandOutcome Consent(const ScriptCommand& command);

    ScriptOptions options;
    ScriptHost& host;
    Transcript events;
    std::unique_ptr<Engine> engineInstance;
    std::map<std::string, Handler> handlers;
    std::map<std::string, ScriptHost::Command> hostCommands;
    bool booted = false;
};
