/*
 * Plays the game unattended: a bot taps and shoots, the engine runs one fixed step per loop turn,
 * and each mission's figures go into a list that becomes a table and, on request, a JSON report.
 * Run is the centre: it locks the data directory, builds the engine, opens the save if asked,
 * loads the first scene and then loops. In the loop a Mission is created when play begins, its
 * tallies freeze when it is won or lost, and it is closed when the game leaves it. Timeouts for
 * the menus, a mission and the session keep a stuck bot from looping forever.
 */
#include "app/AutoplayCommand.h"

#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <iomanip>
#include <iostream>
#include <memory>
#include <sstream>

#include "app/Bot.h"
#include "platform/core/Engine.h"
#include "platform/core/SceneManager.h"
#include "platform/kits/fps/FpsPlayer.h"
#include "platform/prefs/DataDirectory.h"
#include "platform/prefs/DataDirectoryLock.h"
#include "platform/prefs/Prefs.h"
#include "scenes/GameScenes.h"
#include "state/Constants.h"
#include "state/SavedKeys.h"

namespace {

using Clock = std::chrono::steady_clock;

// Wall seconds since `start`; the steady clock keeps a change of the system time from bending the
// result.
double Since(Clock::time_point start) {
    return std::chrono::duration<double>(Clock::now() - start).count();
}

// Minutes, seconds and tenths, cut off rather than rounded: 75.46 gives whole = 75 and a tenth of
// 4, so "1:15.4". Cutting keeps the tenths to one digit, where rounding 59.97 would need a carry
// into the minutes.
std::string Clockface(double seconds) {
    const int whole = static_cast<int>(seconds);
    char text[32];
    std::snprintf(text, sizeof text, "%d:%02d.%d", whole / 60, whole % 60,
                  static_cast<int>((seconds - whole) * 10));
    return text;
}

// Turns the zero-based map and level into what a player reads: map 1, level 3 is "chapter 2 level
// 4". Map 7 is the endless mode, where the level means nothing.
std::string LevelName(int map, int level) {
    if (map == 7) return "endless";
    return "chapter " + std::to_string(map + 1) + " level " + std::to_string(level + 1);
}

// Opens the save as far as a player who had come to `level` (1-based) of the chapter:
// the chapter opened and its levels up to that one unlocked; nothing is closed.
void OpenUpTo(int map, int level) {
    // The endless mode has no key of its own here; it opens with chapter key 6, one past the last
    // chapter's map index. Map 0 has nothing to open, so the next line skips it.
    const int chapterKey = map == 7 ? 6 : map;
    if (chapterKey >= 1) Prefs::SetInt(SavedKeys::Chapter(chapterKey), 1);
    // Raises the count and leaves a higher one alone: asked for level 5, a save at 3 goes to 5 and
    // a save at 9 stays at 9.
    if (map != 7 && Prefs::GetInt(SavedKeys::UnlockedLevels(map), 1) < level)
        Prefs::SetInt(SavedKeys::UnlockedLevels(map), level);
    Prefs::Save();
}
}  // namespace

// The mission in progress. The bot's counts run on from one mission to the next, so their values
// at the start are kept here and subtracted later.
struct AutoplayCommand::Mission {
    MissionRecord record;
    // Set once the mission is won or lost; from then on the tallies no longer change, though the
    // mission stays open until the game leaves it.
    bool decided = false;
    int coinsAtStart = 0;
    int killsAtStart = 0, headsAtStart = 0, shotsAtStart = 0;  // the bot's tallies then
    // Negative means no earlier frame to compare with, so the first reading is not taken for a
    // loss.
    float lastHitPoints = -1;                                  // the player's, a frame ago
    double simStart = 0;
    Clock::time_point wallStart;
};

AutoplayCommand::AutoplayCommand(AutoplayOptions opts, SceneRegistrar scenes)
    : options(std::move(opts)), registrar(std::move(scenes)) {}

// Ties the options to fields of `options`, which must outlive the parse because the callbacks hold
// it by reference. Bad combinations are turned down here, before Run touches the data directory.
void AutoplayCommand::AddOptions(CLI::App& command, AutoplayOptions& options) {
    CommandLine::AddChapterOption(command, options.map);
    CLI::Option* levels =
        command.add_option("--levels", options.levels, "missions to play (default 20, a chapter)")
            ->type_name("N")
            ->check(CommandLine::WholeNumber(1));
    CLI::Option* level =
        command
            .add_option("--level", options.startLevel,
                        "play level L of the chapter once, opening the chapter and its levels up "
                        "to L in the save first as a player who had come that far (it never "
                        "closes any)")
            ->type_name("L")
            ->check(CLI::Range(1, 20).description(""))
            ->excludes(levels);
    CLI::Option* watch = command.add_flag(
        "--watch-ads", options.watchAds,
        "take the videos on offer: the revive, the double coins, the gun a level offers to "
        "lend and the unlock of a locked chapter");
    command.add_flag("--skip-ads")->description("decline them all (the default)")->excludes(watch);
    command
        .add_option_function<std::string>(
            "--profile",
            [&options](const std::string& name) {
                // The profile is looked up while parsing, so an unknown name ends the command with
                // a usage error instead of failing in the middle of a run.
                auto found = SkillProfiles::Find(SkillProfiles::DefaultFile(), name);
                if (!found) throw CLI::ValidationError("--profile", found.Error());
                options.skill = *found;
            },
            "play like that kind of player (data/profiles.json): its reaction time, aim error, "
            "turning speed, head-shot intent, patience and whether it takes the videos (the "
            "revive among them) instead of --watch-ads")
        ->type_name("NAME");
    command
        .add_option("--report", options.report,
                    "write the missions' records (outcome, kills, shots, damage taken, time) for "
                    "sniper balance")
        ->type_name("FILE.json");
    CommandLine::AddGameOptions(command, options.common);
    CommandLine::AddLogOption(command, options.common);
    // Runs after the parse, when the chapter and both counts are known whatever their order on the
    // command line. `--chapter endless --levels 3` keeps its 3; without --levels it becomes 1.
    command.callback([&options, levels, level] {
        if (level->count() > 0 && options.map == 7)
            throw CLI::ValidationError("--level", "does not go with --chapter endless");
        // The endless mode is one long mission, and so is a level asked for.
        if ((options.map == 7 && levels->count() == 0) || level->count() > 0) options.levels = 1;
    });
}

// Fills the record with the difference between the bot's counts now and at the start: 17 kills now
// and 12 then make 5. Run calls it when the mission is decided, or at the timeout if it never was,
// so time spent on the results screen is left out. Coins are not taken here.
void AutoplayCommand::Tally(Mission& mission, const Bot& bot, double now) {
    MissionRecord& r = mission.record;
    r.kills = static_cast<int>(bot.Kills().size()) - mission.killsAtStart;
    r.headKills = bot.HeadKills() - mission.headsAtStart;
    r.shots = bot.Shots() - mission.shotsAtStart;
    r.simSeconds = now - mission.simStart;
    r.wallSeconds = Since(mission.wallStart);
}

// Adds up the drops in hit points from frame to frame. With 100, 70, a revive to 100 and then 60,
// the drops are 30 and 40, so 70 is recorded. It needs a call per frame, as a loss and a refill
// between two calls would go unseen.
void AutoplayCommand::TallyDamage(Mission& mission, Bot& bot) {
    const FpsPlayer* player = bot.Watch().Player();
    // Without a player the last reading is kept, and the next one is compared with it.
    if (!player) return;
    // A revive fills the hit points again; only the drops count.
    if (mission.lastHitPoints >= 0 && player->hitPoints < mission.lastHitPoints)
        mission.record.damageTaken += mission.lastHitPoints - player->hitPoints;
    mission.lastHitPoints = player->hitPoints;
}

// Writes an undecided mission as "timeout", a word the balance command takes over as the run's
// outcome. The scene and the coins are left out.
std::string AutoplayCommand::RecordsJson(const std::vector<MissionRecord>& records) {
    nlohmann::json missions = nlohmann::json::array();
    for (const MissionRecord& r : records)
        missions.push_back(
            {{"map", r.map},
             {"level", r.level},
             // Not decided: the player neither won nor died in the time.
             {"outcome",
              r.outcome == MissionOutcome::Playing ? "timeout" : MissionOutcomeName(r.outcome)},
             {"kills", r.kills},
             {"headKills", r.headKills},
             {"shots", r.shots},
             {"damageTaken", r.damageTaken},
             {"simSeconds", r.simSeconds},
             {"wallSeconds", r.wallSeconds}});
    return nlohmann::json{{"missions", missions}}.dump(1) + "\n";
}

// Redraws one line in place: the carriage return goes back to its start and no newline follows, so
// whoever prints next must clear it or move on. The kills come from the game's own counter, not
// from the bot's.
void AutoplayCommand::Progress(std::ostream& out, const Mission& mission, bool terminal) const {
    if (!terminal) return;
    const int target = Constants::totalEnemies;
    const int kills = Constants::killCounter;
    constexpr int kWidth = 24;
    // Five kills of 12 fill 5 * 24 / 12 = 10 of the 24 cells. The cap matters when more die than
    // the target, since a negative count of dots would make a huge string; a target of 0 draws an
    // empty bar.
    const int filled = target > 0 ? std::min(kWidth, kills * kWidth / target) : 0;
    out << "\r[" << std::string(filled, '#') << std::string(kWidth - filled, '.') << "] "
        << LevelName(mission.record.map, mission.record.level) << "  kills " << kills << "/"
        << target << "  " << Clockface(Engine::Current().Clock().unscaledTime - mission.simStart)
        << "   " << std::flush;
}

void AutoplayCommand::WriteTable(std::ostream& out, const std::vector<MissionRecord>& records) {
    out << std::left << std::setw(22) << "level" << std::setw(13) << "outcome" << std::right
        << std::setw(6) << "kills" << std::setw(11) << "head kills" << std::setw(8) << "coins"
        << std::setw(10) << "sim" << std::setw(10) << "wall"
        << "\n";
    double sim = 0, wall = 0;
    int coins = 0;
    for (const MissionRecord& r : records) {
        // The time is made into text first, so that its "s" is inside the column's width and the
        // fixed format does not stick to `out`.
        std::ostringstream wallText;
        wallText << std::fixed << std::setprecision(2) << r.wallSeconds << "s";
        out << std::left << std::setw(22) << LevelName(r.map, r.level) << std::setw(13)
            << MissionOutcomeName(r.outcome) << std::right << std::setw(6) << r.kills
            << std::setw(11) << r.headKills << std::setw(8) << r.coins << std::setw(10)
            << Clockface(r.simSeconds) << std::setw(10) << wallText.str() << "\n";
        sim += r.simSeconds;
        wall += r.wallSeconds;
        coins += r.coins;
    }
    std::ostringstream wallText;
    wallText << std::fixed << std::setprecision(2) << wall << "s";
    out << std::left << std::setw(22) << "total" << std::setw(13) << "" << std::right
        << std::setw(6) << "" << std::setw(11) << "" << std::setw(8) << coins << std::setw(10)
        << Clockface(sim) << std::setw(10) << wallText.str() << "\n";
}

// Picks singular or plural for both counts: 1 and 0 give "1 warning and 0 errors".
std::string AutoplayCommand::LogSummary(int warnings, int errors) {
    return "log: " + std::to_string(warnings) + (warnings == 1 ? " warning" : " warnings") +
           " and " + std::to_string(errors) + (errors == 1 ? " error" : " errors") +
           " logged (many by design); add --log warning to see them\n";
}

int AutoplayCommand::Run(std::ostream& out, bool terminal) {
    const auto dataDir = DataDirectory::Resolve(options.common.dataDir);
    std::string lockError;
    // Taken before the engine exists and declared ahead of it, so it is released after the engine
    // is gone. A second run on the same save stops here with 2.
    const auto lock = DataDirectoryLock::Acquire(dataDir, lockError);
    if (!lock) {
        std::cerr << "sniper autoplay: " << lockError << "\n";
        return 2;
    }
    Engine engine(EngineOptions{dataDir, options.common.seed, 0.02f});
    engine.Logs().SetCapacity(2000);  // a long session must not keep every line
    // Without --log the game's lines, many of them error lines by design, would bury the
    // progress: they are only counted.
    const std::string threshold = options.common.logShown ? options.common.logLevel : "none";
    warnings = errors = 0;
    // Counts before it filters, so the totals for the summary are right whatever is shown. The
    // threshold is copied into the sink.
    engine.Logs().AddSink([this, threshold](const LogLine& line) {
        warnings += line.level == LogLevel::Warning ? 1 : 0;
        errors += line.level == LogLevel::Error ? 1 : 0;
        if (LogLevelShown(line.level, threshold))
            std::cerr << LogLevelName(line.level) << ": " << line.text << "\n";
    });
    const auto runStart = Clock::now();
    // The common way out once the loop has begun: table, report, then the pace. A report that
    // cannot be written turns 0 into 2, but a code already set, such as 3 for stuck, is kept.
    const auto finish = [&](int code) {
        WriteTable(out, records);
        if (options.report && !WriteReport(*options.report)) code = code ? code : 2;
        // The whole session, menus and loading included.
        const double wall = Since(runStart), sim = engine.Clock().unscaledTime;
        // Kept in members so that callers can ask for them after Run has returned.
        sessionSim = sim;
        sessionWall = wall;
        std::ostringstream pace;
        pace << std::fixed << std::setprecision(2) << "session: " << Clockface(sim)
             << " simulated in " << wall << " s (" << std::setprecision(0)
             << (wall > 0 ? sim / wall : 0) << "x real time)\n";
        out << pace.str();
        if (!options.common.logShown) out << LogSummary(warnings, errors);
        return code;
    };
    // These counters are global to the process, so a second Run would otherwise begin with the
    // values the first one left.
    Constants::Reset();  // app start
    // A registrar passed to the constructor replaces the game's own scenes; either way the name of
    // the scene to start with comes back, and an empty name means there is nothing to play.
    const std::string first = registrar ? registrar(engine) : GameScenes::Register(engine);
    if (first.empty()) {
        std::cerr << "sniper autoplay: the build has no scenes yet\n";
        return 2;
    }
    // Comes before the first scene loads, so that the menus find the save already opened.
    if (options.startLevel) OpenUpTo(options.map, *options.startLevel);
    SceneManager::LoadScene(first);
    BotOptions botOptions;
    botOptions.menu.map = options.map;
    // The menu counts levels from 0 while --level counts from 1; -1 stands for no particular
    // level.
    botOptions.menu.level = options.startLevel ? *options.startLevel - 1 : -1;
    botOptions.menu.watchAds = options.watchAds;
    botOptions.skill = options.skill;
    botOptions.seed = options.common.seed;
    // The same step as `dt` below: the bot must reckon with the time that a frame really advances.
    // At 50 frames a second both are 0.02.
    botOptions.frameSeconds = 1.0f / static_cast<float>(options.common.fps);
    // Chapters from the second on start at their first level from the map, whatever is
    // open, and go on with "Next": the way to --level L is played first, as well as the bot
    // can and not counted, and the profile plays L.
    const int wayThere =
        options.startLevel && options.map >= 1 && options.map <= 5 ? *options.startLevel - 1 : 0;
    // The bot for the way there drops the profile and the videos but keeps the rest, so the way
    // does not depend on the kind of player being measured.
    BotOptions wayOptions = botOptions;
    wayOptions.skill.reset();
    wayOptions.menu.watchAds = false;
    auto bot = std::make_unique<Bot>(wayThere > 0 ? wayOptions : botOptions);
    int wayPlayed = 0;
    const float dt = 1.0f / static_cast<float>(options.common.fps);
    // The missions on the way count too. `--chapter 2 --level 4` has 3 of them, so with the
    // default timeouts the session gets (1 + 3) * (900 + 300) = 4800 simulated seconds.
    const double sessionTimeout =
        options.sessionTimeout > 0
            ? options.sessionTimeout
            : (options.levels + wayThere) *
                  static_cast<double>(options.missionTimeout + options.menuTimeout);
    std::unique_ptr<Mission> mission;
    double idleSince = 0;
    auto lastDraw = Clock::now();
    int tapsSeen = 0;
    while (static_cast<int>(records.size()) < options.levels) {
        // The order matters: the bot acts, the frame runs with that input, and the outcome is read
        // from the result.
        bot->BeforeFrame();
        engine.Frame(dt);
        const double now = engine.Clock().unscaledTime;
        const MissionOutcome outcome = bot->Outcome();
        // A mission still open at this point is dropped without a record; those already closed
        // still reach the table through finish.
        if (now > sessionTimeout) {
            if (terminal) out << "\n";
            std::cerr << "sniper autoplay: the session did not end within "
                      << static_cast<int>(sessionTimeout) << " simulated s\n";
            return finish(3);
        }
        // Compared with != and not >, because the bot is replaced after the way there and the new
        // one's count can be lower.
        if (bot->taps() != tapsSeen) {
            tapsSeen = bot->taps();
            if (options.common.logShown && threshold == "info")
                std::cerr << "bot: tapped " << bot->lastTap() << " in "
                          << SceneManager::ActiveSceneName() << "\n";
        }
        // Play has begun and no mission is open, so the starting values are taken now. A revive
        // inside an open mission does not come through here, which keeps both lives in one record.
        if (!mission && outcome == MissionOutcome::Playing) {
            mission = std::make_unique<Mission>();
            mission->record.scene = SceneManager::ActiveSceneName();
            // The endless mode opens without choosing map 7 on the map screen.
            mission->record.map =
                mission->record.scene == "Endless_Mode" ? 7 : Prefs::GetInt("Selected_Map", 0);
            mission->record.level = Constants::levelSelected;
            mission->coinsAtStart = Prefs::GetInt(Constants::totalCoins, 0);
            mission->killsAtStart = static_cast<int>(bot->Kills().size());
            mission->headsAtStart = bot->HeadKills();
            mission->shotsAtStart = bot->Shots();
            mission->simStart = now;
            mission->wallStart = Clock::now();
        }
        if (!mission) {
            // Measured from the end of the last mission, or from 0 at first, so the start-up
            // scenes share the first menu's allowance.
            if (now - idleSince > options.menuTimeout) {
                std::cerr << "sniper autoplay: stuck outside a mission for "
                          << static_cast<int>(options.menuTimeout) << " s (last tap: '"
                          << bot->lastTap() << "')\n";
                if (!bot->Menu().lastProblem().empty())
                    std::cerr << "sniper autoplay: " << bot->Menu().lastProblem() << "\n";
                return finish(3);
            }
            continue;
        }
        MissionRecord& r = mission->record;
        // Done before the decision below, so that the blow that kills the player still counts as
        // damage.
        if (!mission->decided) TallyDamage(*mission, *bot);
        if (!mission->decided &&
            (outcome == MissionOutcome::Won || outcome == MissionOutcome::Lost)) {
            mission->decided = true;
            r.outcome = outcome;
            Tally(*mission, *bot, now);
        }
        // A mission counts until the game leaves it: a decided one that never returns to
        // the menu is as stuck as one never decided.
        if (now - mission->simStart > options.missionTimeout) {
            // A decided mission keeps the figures from its decision. An undecided one gets them
            // now and stays at Playing, which the report turns into "timeout"; the record is kept
            // although the run ends with 3.
            if (!mission->decided) Tally(*mission, *bot, now);
            records.push_back(r);
            if (terminal) out << "\n";
            std::cerr << "sniper autoplay: " << LevelName(r.map, r.level)
                      << (mission->decided
                              ? " " + std::string(MissionOutcomeName(r.outcome)) + " but not left"
                              : std::string(" not decided"))
                      << " within " << static_cast<int>(options.missionTimeout) << " s\n";
            return finish(3);
        }
        if (mission->decided && outcome == MissionOutcome::NoMission) {
            // Read on leaving and not on the decision, so coins credited on the results screen are
            // included.
            r.coins = Prefs::GetInt(Constants::totalCoins, 0) - mission->coinsAtStart;
            // The menu can start on a level of the chapter played before; that mission
            // is played through but not counted.
            const bool onTheWay = wayPlayed < wayThere;
            // Worked out before `wayPlayed` goes up, so the win that completes the way is itself
            // still not counted.
            const bool counted = r.map == options.map && !onTheWay;
            if (counted) records.push_back(r);
            // Only a win moves the way forward; the && leaves the count alone after a loss. For
            // level 4 of chapter 2 the third win brings in the bot with the profile, which then
            // plays the level asked for.
            if (onTheWay && r.outcome == MissionOutcome::Won && ++wayPlayed == wayThere)
                bot = std::make_unique<Bot>(botOptions);
            // Blanks the progress bar first, since the result line may be shorter than it.
            if (terminal) out << "\r" << std::string(72, ' ') << "\r";
            out << LevelName(r.map, r.level) << ": " << MissionOutcomeName(r.outcome) << ", "
                << r.kills << " kills, " << r.headKills << " by head shots, " << r.coins
                << " coins, " << Clockface(r.simSeconds) << " simulated"
                << (counted    ? ""
                    : onTheWay ? " (on the way to the level asked for; not counted)"
                               : " (the menu opened on it; not counted)")
                << std::endl;
            mission.reset();
            // Starts the menu's allowance afresh for the way to the next mission.
            idleSince = now;
            continue;
        }
        // At most five draws a second of wall time; simulated frames go by much faster than a
        // terminal needs.
        if (terminal && !mission->decided && Since(lastDraw) > 0.2) {
            lastDraw = Clock::now();
            Progress(out, *mission, terminal);
        }
    }
    out << "\n";
    return finish(0);
}

// The flush pushes the text out so that a full disk shows here; a file that could not be opened
// fails the same test.
bool AutoplayCommand::WriteReport(const std::filesystem::path& file) const {
    std::ofstream stream(file);
    stream << RecordsJson(records);
    if (stream.flush()) return true;
    std::cerr << "sniper autoplay: cannot write the report " << file.string() << "\n";
    return false;
}

// The options are shared between the parser, which fills them, and the handler, which reads them
// after the parse. The handler's copy of the pointer keeps them alive once this function has
// returned.
void AddAutoplayCommand(CommandLine& sniper) {
    auto options = std::make_shared<AutoplayOptions>();
    CLI::App& command = sniper.Add(
        "autoplay", "the built-in bot plays the game through menus and missions", [options] {
            AutoplayCommand autoplay(*options);
            return autoplay.Run(std::cout, isatty(STDOUT_FILENO) != 0);
        });
    AutoplayCommand::AddOptions(command, *options);
    command.footer(
        "The bot plays from the start-up scene through the menus and the missions, saving\n"
        "progress in the data directory. Without --log one line after the table counts the\n"
        "warnings and errors logged.\n"
        "columns: kills (enemies the bot saw die), head kills (of those, killed by a round to\n"
        "the head), coins earned, simulated and wall-clock time\n"
        "exit status: 0 done, 2 nothing to play or the data directory unusable or in use,\n"
        "3 stuck");
}
