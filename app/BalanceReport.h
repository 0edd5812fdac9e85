#pragma once
// BalanceReport: what `sniper balance` learnt. Each run is one kind of player on one level
// with one seed; the runs of a profile on a level add up to the level's figures (clear
// rate, time to clear, damage taken, shots per kill, head-shot share), and the figures are
// held against the difficulty curve the content is meant to follow (CurveRules). The
// report is written as JSON for tools and as one self-contained HTML page with charts for
// a designer.
#include <cstdint>
#include <string>
#include <vector>

struct BalanceLevel {
    int map = 0;    // 0 to 5 for chapters 1 to 6, 7 for the endless mode
    int level = 0;  // 0-based
    bool operator==(const BalanceLevel&) const = default;
    // "1-5", or "endless".
    std::string Label() const;
};

struct BalanceRun {
    std::string profile;
    uint64_t seed = 1;
    BalanceLevel where;
    std::string outcome;  // "won", "lost", "timeout", or "failed" when the run gave no record
    int kills = 0, headKills = 0, shots = 0;
    double damageTaken = 0, simSeconds = 0;
    std::string problem;  // why a run failed
};

struct LevelStats {
    std::string profile;
    BalanceLevel where;
    int runs = 0, clears = 0, failures = 0;
    int timeouts = 0;  // runs neither won nor lost in the time: the player would give up
    double clearRate = 0;
    double clearSeconds = 0;  // mean simulated time of the cleared runs
    double damageTaken = 0;   // mean over the runs
    double shotsPerKill = 0;  // over the runs' kills; 0 without a kill
    double headShare = 0;     // head-shot kills among the kills
};

// The curve: how often each kind of player must clear the levels.
struct CurveRules {
    double noviceRate = 0.5;  // a novice clears one of chapter 1's first levels this often...
    int noviceLevels = 5;     // ...among these first levels...
    int noviceMost = 3;       // ...on at least this many of them
    double averageRate = 0.5;
    double expertRate = 0.8;
    // Within a chapter the average player's clear rate (a running mean of three levels) is
    // not above the one two levels before by more than this.
    double margin = 0.2;
};

struct CurveBreak {
    std::string profile;
    BalanceLevel where;
    std::string rule;
};

class BalanceReport {
public:
    // The runs added up per profile and level, in the order of the profiles given and of
    // the levels.
    static std::vector<LevelStats> Summarise(const std::vector<BalanceRun>& runs,
                                             const std::vector<std::string>& profiles);
    // Where the figures leave the curve; rules about a profile that did not play are not
    // checked.
    static std::vector<CurveBreak> CheckCurve(const std::vector<LevelStats>& stats,
                                              const CurveRules& rules = {});

    struct Totals {
        int jobs = 0;
        double wallSeconds = 0;
        int seeds = 0;
    };
    static std::string Json(const std::vector<LevelStats>& stats,
                            const std::vector<CurveBreak>& breaks,
                            const std::vector<BalanceRun>& runs, const Totals& totals);
    // One page, the charting library's code inlined, so it opens anywhere without a network.
    static std::string Html(const std::string& json, const std::string& chartLibrary);
};
