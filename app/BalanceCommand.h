#pragma once
// `sniper balance [--profile NAME]... [--seeds N] [--chapter N|endless|all] [--sample]
// [--jobs N] [--out DIR] [--check]`: plays every selected level from a fresh save for each
// profile and seed, each run in a process of its own (`sniper autoplay --level` with a data
// directory of its own), and writes DIR/balance.json and DIR/balance.html: the figures per
// level and profile and the levels that break the difficulty curve. With --check the exit
// code says whether the curve holds (0) or breaks (1).
#include <filesystem>
#include <string>
#include <vector>

#include "app/BalanceReport.h"
#include "app/CommandLine.h"

struct BalanceOptions {
    CommonOptions common;
    std::vector<std::string> profiles{"novice", "average", "expert"};
    int seeds = 10;
    std::vector<BalanceLevel> levels;  // empty: every level of every chapter and the endless mode
    int jobs = 4;
    std::filesystem::path out = "balance";
    bool check = false;
    std::filesystem::path binary;  // the game to run; empty: this program
    std::filesystem::path chartLibrary = "/usr/share/javascript/chart.js/chart.min.js";
};

class BalanceCommand {
public:
    explicit BalanceCommand(BalanceOptions options);

    // Plays and reports; returns the exit code (0 done, 1 the curve breaks under --check,
    // 2 nothing could be played or written).
    int Run(std::ostream& out, std::ostream& progress, bool terminal);
    const std::vector<BalanceRun>& Runs() const { return runs; }
    const std::vector<CurveBreak>& Breaks() const { return breaks; }

    // The command's options, read into `options` as `command` is parsed.
    static void AddOptions(CLI::App& command, BalanceOptions& options);
    // The levels of one chapter (0 to 5), all of them, or the reduced run's sample.
    static std::vector<BalanceLevel> Chapter(int map);
    static std::vector<BalanceLevel> Everything();
    static std::vector<BalanceLevel> Sample();

private:
    struct Job;
    std::vector<Job> Jobs() const;
    std::vector<std::string> Words(const Job& job) const;
    BalanceRun Collect(const Job& job, int exitCode) const;
    bool WriteReports(std::ostream& out, double wallSeconds);

    BalanceOptions options;
    std::vector<BalanceRun> runs;
    std::vector<CurveBreak> breaks;
};

void AddBalanceCommand(CommandLine& sniper);
