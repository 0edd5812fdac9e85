#pragma once
// `sniper autoplay [--chapter 1-6|endless] [--levels N] [--watch-ads|--skip-ads]`: boots
// the start-up scene and lets the built-in bot play as a player would: through consent
// and the menus to the next open level of the chapter, the mission, the results and
// "Next", again and again. Progress is saved in the data directory as in a real session.
// A terminal gets a progress bar per mission; other outputs get one line per mission;
// both end with a table (level, outcome, kills, head shots, coins, simulated and wall
// time).
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "app/BotMissionWatch.h"
#include "app/CommandLine.h"

class Bot;
class Engine;

struct AutoplayOptions {
    CommonOptions common;
    int map = 0;      // 0 to 5 for chapters 1 to 6, 7 for the endless mode
    int levels = 20;  // missions to play
    bool watchAds = false;
    float missionTimeout = 900;  // simulated seconds before a mission counts as stuck
    float menuTimeout = 300;     // simulated seconds between missions before the run is stuck
};

struct MissionRecord {
    std::string scene;
    int map = 0, level = 0;
    MissionOutcome outcome = MissionOutcome::Playing;
    int kills = 0, headShots = 0, coins = 0;
    double simSeconds = 0, wallSeconds = 0;
};

class AutoplayCommand {
public:
    using SceneRegistrar = std::function<std::string(Engine&)>;
    explicit AutoplayCommand(AutoplayOptions options, SceneRegistrar scenes = {});

    // Plays; returns the exit code (0 done, 2 nothing to play, 3 stuck).
    int Run(std::ostream& out, bool terminal);
    const std::vector<MissionRecord>& Records() const { return records; }

    // Parses the command's words; false with `error` set.
    static bool ParseOptions(const std::vector<std::string>& args, AutoplayOptions& options,
                             std::string& error, bool& help);
    static void WriteTable(std::ostream& out, const std::vector<MissionRecord>& records);

private:
    struct Mission;
    void Progress(std::ostream& out, const Mission& mission, bool terminal) const;

    AutoplayOptions options;
    SceneRegistrar registrar;
    std::vector<MissionRecord> records;
};

int RunAutoplayCommand(const std::vector<std::string>& args);
