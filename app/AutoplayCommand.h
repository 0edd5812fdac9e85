#pragma once
// `sniper autoplay [--chapter 1-6|endless] [--levels N] [--watch-ads|--skip-ads]`: boots
// the start-up scene and lets the built-in bot play as a player would: through consent
// and the menus to the next open level of the chapter, the mission, the results and
// "Next", again and again. Progress is saved in the data directory as in a real session.
// A terminal gets a progress bar per mission; other outputs get one line per mission;
// both end with a table (level, outcome, kills, head-shot kills, coins, simulated and
// wall time). The game's log lines reach the terminal only when `--log LEVEL` is given;
// otherwise one line after the table says how many warnings and errors were logged.
#include <filesystem>
#include <functional>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "app/BotMissionWatch.h"
#include "app/CommandLine.h"
#include "app/SkillProfile.h"

class Bot;
class Engine;

struct AutoplayOptions {
    CommonOptions common;
    int map = 0;      // 0 to 5 for chapters 1 to 6, 7 for the endless mode
    int levels = 20;  // missions to play
    bool watchAds = false;
    std::optional<SkillProfile> skill;  // --profile: plays like that kind of player
    // --level L: the save is opened up to that level of the chapter, which is played once.
    std::optional<int> startLevel;
    std::optional<std::filesystem::path> report;  // --report FILE: the records as JSON
    float missionTimeout = 900;  // simulated seconds from a mission's start until it is left
    float menuTimeout = 300;     // simulated seconds between missions before the run is stuck
    // Simulated seconds for the whole run; 0: every mission's and menu's timeout added up.
    double sessionTimeout = 0;
};

struct MissionRecord {
    std::string scene;
    int map = 0, level = 0;
    MissionOutcome outcome = MissionOutcome::Playing;
    int kills = 0;          // enemies the bot saw die in the mission
    int headKills = 0;      // of those, the ones whose killing round struck the head
    int shots = 0;          // fire presses
    float damageTaken = 0;  // hit points the player lost, over every life
    int coins = 0;
    double simSeconds = 0, wallSeconds = 0;
};

class AutoplayCommand {
public:
    using SceneRegistrar = std::function<std::string(Engine&)>;
    explicit AutoplayCommand(AutoplayOptions options, SceneRegistrar scenes = {});

    // Plays; returns the exit code (0 done, 2 nothing to play or the data directory is
    // unusable or in use, 3 stuck).
    int Run(std::ostream& out, bool terminal);
    const std::vector<MissionRecord>& Records() const { return records; }
    // The last run's simulated seconds (menus and loading included) and its wall time.
    double SessionSimSeconds() const { return sessionSim; }
    double SessionWallSeconds() const { return sessionWall; }

    // The command's options, read into `options` as `command` is parsed.
    static void AddOptions(CLI::App& command, AutoplayOptions& options);
    static void WriteTable(std::ostream& out, const std::vector<MissionRecord>& records);
    // The records as a JSON document ({"missions": [...]}), for `sniper balance`.
    static std::string RecordsJson(const std::vector<MissionRecord>& records);
    // The line after the table when the log was not shown.
    static std::string LogSummary(int warnings, int errors);

private:
    struct Mission;
    void Progress(std::ostream& out, const Mission& mission, bool terminal) const;
    static void Tally(Mission& mission, const Bot& bot, double now);
    static void TallyDamage(Mission& mission, Bot& bot);
    bool WriteReport(const std::filesystem::path& file) const;

    AutoplayOptions options;
    SceneRegistrar registrar;
    std::vector<MissionRecord> records;
    int warnings = 0, errors = 0;
    double sessionSim = 0, sessionWall = 0;
};

void AddAutoplayCommand(CommandLine& sniper);
