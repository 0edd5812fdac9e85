#pragma once
// CommandLine: the `sniper` command, one subcommand per job. Each job registers its
// subcommand with its options and what it runs; parsing, help and the errors naming a bad
// word are CLI11's.
#include <CLI/CLI.hpp>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

// The options of the commands that run the game.
struct CommonOptions {
    std::optional<std::filesystem::path> dataDir;
    uint64_t seed = 1;
    int fps = 60;
    std::string logLevel = "warning";
    bool logShown = false;  // --log was given: the game's log lines go to the terminal
};

class CommandLine {
public:
    CommandLine();

    // Registers the subcommand `name`; `run` runs when it is chosen and returns the exit
    // code. The caller adds the subcommand's options, bound to what `run` reads.
    CLI::App& Add(const std::string& name, const std::string& summary, std::function<int()> run);

    // Parses the words after the program's name and runs the chosen subcommand. Help goes
    // to standard output with exit 0; a bad command line is named on standard error with
    // exit 2 (no words at all: the help, on standard error).
    int Run(const std::vector<std::string>& args);

    // --data-dir: where the save lives.
    static void AddDataDirOption(CLI::App& command, std::optional<std::filesystem::path>& dir);
    // --fps N: simulated frames a second.
    static void AddFpsOption(CLI::App& command, int& fps);
    // --data-dir, --seed and --fps, read into `options`.
    static void AddGameOptions(CLI::App& command, CommonOptions& options);
    // --log LEVEL: the game's log lines on the terminal.
    static void AddLogOption(CLI::App& command, CommonOptions& options);
    // --chapter 1-6|endless as the map index (0 to 5, 7 for the endless mode).
    static CLI::Option* AddChapterOption(CLI::App& command, int& map);

    // A whole number of at least `low`, as typed: no sign, no fraction.
    static CLI::Validator WholeNumber(uint64_t low);

private:
    struct Subcommand {
        CLI::App* app;
        std::function<int()> run;
    };
    int Refuse(const CLI::App& command, const std::string& message) const;
    const Subcommand* Named(const std::string& name) const;

    CLI::App sniper;
    std::shared_ptr<CLI::Formatter> help;  // the subcommands' too
    std::vector<Subcommand> subcommands;
};
