/*
 * Measures the game's difficulty by running this same program's autoplay command many times over,
 * one process per profile, seed and level, and gathering the records into a JSON and an HTML
 * report. Jobs lists the runs, Words turns each into a command line, a ProcessPool keeps a limited
 * number going, and Collect reads what a finished one left in its directory. WriteReports then
 * summarises all runs and looks for breaks in the difficulty curve. Results are stored by the
 * job's index, so the order in which processes end does not matter.
 */
#include "app/BalanceCommand.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <map>
#include <sstream>

#include "app/SkillProfile.h"
#include "platform/core/JsonFile.h"
#include "platform/prefs/PrefsStore.h"
#include "state/SavedKeys.h"

// Handed to the child processes, which so inherit this one's environment.
extern char** environ;

namespace {

// Must agree with the 1 to 20 that autoplay accepts for --level.
constexpr int kLevelsOfAChapter = 20;

// Drops the fraction: 125.9 becomes "2:05".
std::string MinutesSeconds(double seconds) {
    const int whole = static_cast<int>(seconds);
    char text[32];
    std::snprintf(text, sizeof text, "%d:%02d", whole / 60, whole % 60);
    return text;
}

// Runs programs, at most `width` at once; reports each one's exit as it ends.
class ProcessPool {
public:
    explicit ProcessPool(int width) : width(width) {}

    // Starts the program unless the pool is full; false when it could not be started.
    bool Start(size_t index, const std::filesystem::path& program,
               const std::vector<std::string>& words, const std::filesystem::path& log) {
        // posix_spawn wants writable char pointers, so they point into local copies. Those need to
        // live only until the call returns, as the child gets its own copy of the arguments. The
        // program's path comes first by convention, and a null pointer must end the list.
        std::vector<char*> argv;
        std::string name = program.string();
        argv.push_back(name.data());
        std::vector<std::string> copy = words;
        for (std::string& word : copy) argv.push_back(word.data());
        argv.push_back(nullptr);
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        // No input: a child that tried to read would get the end of the file instead of waiting on
        // the terminal.
        posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
        posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, log.c_str(),
                                         O_WRONLY | O_CREAT | O_TRUNC, 0644);
        // The actions run in the order they were added, so standard error joins the log only after
        // standard output has been pointed at it. Both then share one file position and do not
        // overwrite each other.
        posix_spawn_file_actions_adddup2(&actions, STDOUT_FILENO, STDERR_FILENO);
        pid_t pid = 0;
        // Returns an error number directly, with 0 for success.
        const int failed =
            posix_spawn(&pid, program.c_str(), &actions, nullptr, argv.data(), environ);
        posix_spawn_file_actions_destroy(&actions);
        if (failed) return false;
        // Ties the process to its job, as waitpid reports nothing but the process id.
        running[pid] = index;
        return true;
    }
    // The caller asks this before Start, which does not itself hold back when the limit is
    // reached.
    bool Full() const { return static_cast<int>(running.size()) >= width; }
    bool Empty() const { return running.empty(); }
    // Waits for one program to end: its index and exit code (-1 when killed by a signal).
    std::pair<size_t, int> WaitOne() {
        int status = 0;
        pid_t pid = 0;
        // Takes whichever child ends first. One that the pool did not start is passed over and the
        // wait goes on.
        do {
            pid = waitpid(-1, &status, 0);
        } while (pid > 0 && !running.count(pid));
        // The index is read before the entry goes; erasing it is what frees a place for the next
        // run.
        const size_t index = running[pid];
        running.erase(pid);
        return {index, WIFEXITED(status) ? WEXITSTATUS(status) : -1};
    }

private:
    int width;
    std::map<pid_t, size_t> running;
};

// The last line with text in it, or an empty string when the log is empty or cannot be opened.
// Collect quotes it as the reason for a failed run, since the command prints its complaint shortly
// before it ends.
std::string LastLine(const std::filesystem::path& log) {
    std::ifstream in(log);
    std::string line, last;
    while (std::getline(in, line))
        if (!line.empty()) last = line;
    return last;
}

// Draws a bar on a terminal and prints occasional lines elsewhere. With 1210 runs, run 120 gives
// 120 * 10 / 1210 = 0 and run 121 gives 1, so a line appears at 121. That division needs a total
// above 0, which holds because a call follows a finished run.
void DrawProgress(std::ostream& progress, bool terminal, int done, int total, double seconds) {
    constexpr int kWidth = 30;
    const int filled = total > 0 ? done * kWidth / total : kWidth;
    // Assumes the remaining runs take as long as those done: 10 of 40 in 60 seconds leaves 60 * 30
    // / 10 = 180. With none done there is nothing to go by, so 0.
    const double left = done > 0 ? seconds * (total - done) / done : 0;
    if (terminal) {
        progress << "\r[" << std::string(filled, '#') << std::string(kWidth - filled, '.') << "] "
                 << done << "/" << total << " runs  " << MinutesSeconds(seconds) << " elapsed  ~"
                 << MinutesSeconds(left) << " left " << std::flush;
        if (done == total) progress << "\n";
        return;
    }
    // Not a terminal: a line at every tenth.
    if (done == total || (done * 10 / total) != ((done - 1) * 10 / total))
        progress << "balance: " << done << "/" << total << " runs, " << MinutesSeconds(seconds)
                 << " elapsed\n";
}

}  // namespace

// One run to make: who plays, with which seed, on which level and in which directory.
struct BalanceCommand::Job {
    std::string profile;
    uint64_t seed = 1;
    BalanceLevel where;
    std::filesystem::path dir;  // its own data directory
};

// Callers that fill the options themselves, without a parse, also get all levels when they name
// none.
BalanceCommand::BalanceCommand(BalanceOptions opts) : options(std::move(opts)) {
    if (options.levels.empty()) options.levels = Everything();
}

// The chapter's levels, counted from 0 as the game does; Words adds 1 for the command line.
std::vector<BalanceLevel> BalanceCommand::Chapter(int map) {
    std::vector<BalanceLevel> levels;
    for (int level = 0; level < kLevelsOfAChapter; ++level) levels.push_back({map, level});
    return levels;
}

// Six chapters of 20 levels and the endless mode: 121 entries.
std::vector<BalanceLevel> BalanceCommand::Everything() {
    std::vector<BalanceLevel> levels;
    for (int map = 0; map < 6; ++map)
        for (const BalanceLevel& l : Chapter(map)) levels.push_back(l);
    levels.push_back({7, 0});
    return levels;
}

std::vector<BalanceLevel> BalanceCommand::Sample() {
    // Chapter 1's first five levels for the novice, then an early, a middle and a late
    // level of every chapter, and the endless mode.
    std::vector<BalanceLevel> levels;
    // Indexes 0 to 4 already hold the early level, so chapter 1 adds just 11 and 18 (levels 12 and
    // 19). The other five chapters give three each, which with the endless mode makes 5 + 2 + 15 +
    // 1 = 23.
    for (int level = 0; level < 5; ++level) levels.push_back({0, level});
    for (int level : {11, 18}) levels.push_back({0, level});
    for (int map = 1; map < 6; ++map)
        for (int level : {4, 11, 18}) levels.push_back({map, level});
    levels.push_back({7, 0});
    return levels;
}

// The options are held by reference in the callbacks, so they must outlive the parse. --chapter
// and --sample both overwrite the list of levels and therefore exclude each other.
void BalanceCommand::AddOptions(CLI::App& command, BalanceOptions& options) {
    command
        .add_option("--profile", options.profiles,
                    "a kind of player from data/profiles.json, once for each (default novice, "
                    "average and expert)")
        ->type_name("NAME")
        ->multi_option_policy(CLI::MultiOptionPolicy::TakeAll);
    command.add_option("--seeds", options.seeds, "play with seeds 1 to N (default 10)")
        ->type_name("N")
        ->check(CLI::Range(1, 1000).description(""));
    CLI::Option* chapter =
        command
            .add_option_function<std::string>(
                "--chapter",
                [&options](const std::string& chapter) {
                    if (chapter == "all") {
                        options.levels = Everything();
                    } else if (chapter == "endless") {
                        options.levels = {{7, 0}};
                    } else if (chapter.size() == 1 && chapter[0] >= '1' && chapter[0] <= '6') {
                        // The digit becomes a map index: '3' - '1' is 2. The check on the length
                        // keeps "10" from passing as chapter 1.
                        options.levels = Chapter(chapter[0] - '1');
                    } else {
                        throw CLI::ValidationError(
                            "--chapter", "takes 1 to 6, endless or all, not '" + chapter + "'");
                    }
                },
                "the levels to play (default all: the 120 levels and the endless mode)")
            ->type_name("1-6|endless|all");
    command
        .add_flag_callback(
            "--sample", [&options] { options.levels = Sample(); },
            "play the reduced run instead: chapter 1's first five levels, levels 5 (chapters 2 "
            "to 6), 12 and 19 of every chapter and the endless mode")
        ->excludes(chapter);
    command.add_option("--jobs", options.jobs, "runs at once (default 4)")
        ->type_name("N")
        ->check(CLI::Range(1, 256).description(""));
    command.add_option("--out", options.out, "the reports' folder (default balance)")
        ->type_name("DIR");
    command.add_flag("--check", options.check,
                     "exit with 1 when the curve breaks or a run gave no record");
    CommandLine::AddFpsOption(command, options.common.fps);
    // Profile names are checked once here; otherwise a misspelt one would show up as a failure in
    // each of its runs.
    command.callback([&options] {
        if (options.levels.empty()) options.levels = Everything();
        for (const std::string& name : options.profiles)
            if (const auto found = SkillProfiles::Find(SkillProfiles::DefaultFile(), name); !found)
                throw CLI::ValidationError("--profile", found.Error());
    });
}

// Every combination of seed, profile and level: 3 seeds, 2 profiles and 23 levels make 138 jobs. A
// job's place in the list is its identity from here on.
std::vector<BalanceCommand::Job> BalanceCommand::Jobs() const {
    std::vector<Job> jobs;
    // Seeds outermost, so a run cut short still has every level for the first seeds.
    for (int seed = 1; seed <= options.seeds; ++seed)
        for (const std::string& profile : options.profiles)
            for (const BalanceLevel& where : options.levels) {
                Job job{profile, static_cast<uint64_t>(seed), where, {}};
                // All three parts go into the name because runs at the same time need separate
                // directories: autoplay locks its own, and a shared one would turn the second run
                // away.
                job.dir = options.out / "runs" /
                          (profile + "-" + where.Label() + "-seed" + std::to_string(seed));
                jobs.push_back(job);
            }
    return jobs;
}

// The arguments for one autoplay process; they have to follow that command's options. Map 2, level
// 4 becomes "--chapter 3 --level 5".
std::vector<std::string> BalanceCommand::Words(const Job& job) const {
    std::vector<std::string> words{"autoplay", "--profile", job.profile, "--seed",
                                   std::to_string(job.seed)};
    // No --level here: autoplay refuses it together with the endless mode, which it plays once by
    // itself.
    if (job.where.map == 7) {
        words.insert(words.end(), {"--chapter", "endless"});
    } else {
        words.insert(words.end(), {"--chapter", std::to_string(job.where.map + 1), "--level",
                                   std::to_string(job.where.level + 1)});
    }
    // The report and the save share the job's directory, so removing that clears both. The frame
    // rate is passed on so that all runs advance in the same steps.
    words.insert(words.end(),
                 {"--data-dir", job.dir.string(), "--report", (job.dir / "report.json").string(),
                  "--fps", std::to_string(options.common.fps), "--log", "none"});
    return words;
}

// Builds the result from the report file and not from the exit code: a run that ended as stuck but
// wrote a mission counts as played, for instance with the outcome "timeout". The code appears only
// in the problem text when there is no mission to read.
BalanceRun BalanceCommand::Collect(const Job& job, int exitCode) const {
    BalanceRun run;
    run.profile = job.profile;
    run.seed = job.seed;
    run.where = job.where;
    // Stands until a mission is found; Run counts the runs that still say "failed".
    run.outcome = "failed";
    const auto report = JsonFile::Load(job.dir / "report.json");
    const nlohmann::json* mission = nullptr;
    if (report && report.Root().Json().contains("missions") &&
        !report.Root().Json()["missions"].empty())
        mission = &report.Root().Json()["missions"].back();
    if (!mission) {
        const std::string said = LastLine(job.dir / "output.txt");
        run.problem = "exit " + std::to_string(exitCode) + (said.empty() ? "" : ": " + said);
        return run;
    }
    // Each field has a fallback, so a record that lacks one still loads.
    run.outcome = mission->value("outcome", "failed");
    run.kills = mission->value("kills", 0);
    run.headKills = mission->value("headKills", 0);
    run.shots = mission->value("shots", 0);
    run.damageTaken = mission->value("damageTaken", 0.0);
    run.simSeconds = mission->value("simSeconds", 0.0);
    return run;
}

// Needs `runs` to be complete, and leaves the breaks in the member that Run reads for its summary
// and exit code. False means a report could not be made.
bool BalanceCommand::WriteReports(std::ostream& out, double wallSeconds) {
    const auto stats = BalanceReport::Summarise(runs, options.profiles);
    breaks = BalanceReport::CheckCurve(stats);
    const std::string json = BalanceReport::Json(
        stats, breaks, runs, {static_cast<int>(runs.size()), wallSeconds, options.seeds});
    // Read before anything is written, so a missing library leaves no half of the pair behind. Its
    // code goes into the page itself.
    std::ifstream library(options.chartLibrary, std::ios::binary);
    std::stringstream code;
    code << library.rdbuf();
    if (!library || code.str().empty()) {
        std::cerr << "sniper balance: cannot read the charting library " << options.chartLibrary
                  << " (the package libjs-chart.js; scripts/install-deps.sh installs it)\n";
        return false;
    }
    for (const auto& [name, text] : {std::pair<std::string, std::string>{"balance.json", json},
                                     {"balance.html", BalanceReport::Html(json, code.str())}}) {
        std::ofstream file(options.out / name, std::ios::binary);
        file << text;
        // Flushed here so that a failed open or write is noticed before the file is announced.
        if (!file.flush()) {
            std::cerr << "sniper balance: cannot write " << (options.out / name).string() << "\n";
            return false;
        }
        out << "wrote " << (options.out / name).string() << "\n";
    }
    return true;
}

int BalanceCommand::Run(std::ostream& out, std::ostream& progress, bool terminal) {
    const auto start = std::chrono::steady_clock::now();
    const auto seconds = [&] {
        return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    };
    std::error_code failed;
    std::filesystem::create_directories(options.out / "runs", failed);
    if (failed) {
        std::cerr << "sniper balance: cannot make " << (options.out / "runs").string() << ": "
                  << failed.message() << "\n";
        return 2;
    }
    // By default this very program, found through the link Linux keeps to the running executable;
    // a bare name would depend on the search path.
    const std::filesystem::path program =
        options.binary.empty() ? std::filesystem::read_symlink("/proc/self/exe") : options.binary;
    const std::vector<Job> jobs = Jobs();
    // Sized in advance so that each result has its slot, whatever order the processes end in.
    runs.assign(jobs.size(), {});
    ProcessPool pool(options.jobs);
    size_t next = 0;
    int done = 0;
    // Called once per job, started or not, so `done` reaches the total. The error code passed to
    // remove_all keeps a directory that cannot be deleted from throwing; a failed run's directory
    // stays, with its output.
    const auto finished = [&](size_t index, int exitCode) {
        runs[index] = Collect(jobs[index], exitCode);
        // A run that gave its record leaves nothing worth keeping.
        if (runs[index].outcome != "failed") std::filesystem::remove_all(jobs[index].dir, failed);
        DrawProgress(progress, terminal, ++done, static_cast<int>(jobs.size()), seconds());
    };
    // Fills the free places, then waits for one run to end, and repeats. With 4 jobs at once, four
    // start together and a fifth follows when the first of them finishes. The second half of the
    // condition waits for the last runs after the list is used up.
    while (next < jobs.size() || !pool.Empty()) {
        while (next < jobs.size() && !pool.Full()) {
            const Job& job = jobs[next];
            // Clears more than the save: an old report left here could be read as the result of a
            // run that wrote none.
            std::filesystem::remove_all(job.dir, failed);  // a fresh save
            std::filesystem::create_directories(job.dir, failed);
            // The endless mode opens once the chapters are done or a video is watched; a
            // run starts as a player who has opened it.
            if (job.where.map == 7) PrefsStore(job.dir).SetInt(SavedKeys::Chapter(6), 1);
            if (!pool.Start(next, program, Words(job), job.dir / "output.txt")) {
                // Recorded as a failed run with code -1, and the loop goes on to the next job.
                std::cerr << "sniper balance: cannot start " << program.string() << "\n";
                finished(next, -1);
            }
            ++next;
        }
        // The pool is empty here when none of the starts succeeded; waiting would then have no
        // child to wait for.
        if (!pool.Empty()) {
            const auto [index, exitCode] = pool.WaitOne();
            finished(index, exitCode);
        }
    }
    const double wall = seconds();
    // The reports are written even when runs failed; only a failure to write them gives 2.
    if (!WriteReports(out, wall)) return 2;
    const auto failures = std::count_if(runs.begin(), runs.end(),
                                        [](const BalanceRun& r) { return r.outcome == "failed"; });
    out << runs.size() << " runs in " << MinutesSeconds(wall) << " (" << options.jobs
        << " at once); " << failures << " gave no record; " << breaks.size()
        << " breaks of the curve\n";
    for (const CurveBreak& b : breaks) out << "  " << b.where.Label() << ": " << b.rule << "\n";
    // Without --check, failures and breaks are printed but the exit code stays 0.
    if (options.check && (failures > 0 || !breaks.empty())) return 1;
    return 0;
}

// The progress goes to standard error, and that stream decides whether a bar is drawn, so the
// summary on standard output can be redirected without it. The shared options live as long as the
// handler that captures them.
void AddBalanceCommand(CommandLine& sniper) {
    auto options = std::make_shared<BalanceOptions>();
    CLI::App& command =
        sniper.Add("balance", "kinds of player play every level; JSON and HTML reports", [options] {
            BalanceCommand balance(*options);
            return balance.Run(std::cout, std::cerr, isatty(STDERR_FILENO) != 0);
        });
    BalanceCommand::AddOptions(command, *options);
    command.footer(
        "Plays every selected level from a fresh save for each profile and seed, each run a\n"
        "`sniper autoplay --level` of its own, and writes DIR/balance.json and\n"
        "DIR/balance.html: clear rate, time to clear, damage taken, shots per kill and\n"
        "head-shot share per level and profile, and the levels that break the difficulty\n"
        "curve.\n"
        "exit status: 0 done, 1 the curve breaks under --check, 2 nothing could be played or\n"
        "written");
}
