/*
 * Turns the records of finished runs into figures per profile and level, holds these against the
 * difficulty curve, and renders the result as JSON and as a web page. Data moves one way:
 * Summarise groups the runs, CheckCurve reads the figures, Json combines both with the failed
 * runs, and Html embeds that JSON text for its script to draw. The functions keep no state between
 * calls. The order Summarise gives its result matters later, because the check for a falling clear
 * rate compares neighbours in the list and does not sort them itself.
 */
#include "app/BalanceReport.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <nlohmann/json.hpp>

namespace {

// Orders by chapter, then by level, so {0, 4} comes before {1, 0}; the endless mode, map 7, sorts
// after the chapters.
bool Earlier(const BalanceLevel& a, const BalanceLevel& b) {
    return a.map != b.map ? a.map < b.map : a.level < b.level;
}

std::string Percent(double share) {
    return std::to_string(static_cast<int>(std::lround(share * 100))) + "%";
}

// Keeps the order of `stats` and returns pointers into it, so the vector must outlive the result
// and must not grow while it is in use.
std::vector<const LevelStats*> Of(const std::vector<LevelStats>& stats, const std::string& profile,
                                  int map) {
    std::vector<const LevelStats*> found;
    for (const LevelStats& s : stats)
        if (s.profile == profile && s.where.map == map) found.push_back(&s);
    return found;
}

// Judges the first levels as a group: a few hard ones are allowed as long as enough of the others
// reach the rate. When too few do, each level under the rate gets its own break, so 2 cleared out
// of 5 gives three breaks with the same counts in their text.
void CheckNovice(const std::vector<LevelStats>& stats, const CurveRules& rules,
                 std::vector<CurveBreak>& breaks) {
    std::vector<const LevelStats*> first;
    for (const LevelStats* s : Of(stats, "novice", 0))
        if (s->where.level < rules.noviceLevels) first.push_back(s);
    if (first.empty()) return;
    // The share is scaled to the levels actually played and rounded up in integers. With 3 of 5
    // required, 5 played need (15 + 4) / 5 = 3, 3 played need (9 + 4) / 5 = 2, and 1 played needs
    // (3 + 4) / 5 = 1.
    const auto present = static_cast<int>(first.size());
    // A sample of the first levels must show the same share of them cleared.
    const int wanted = (present * rules.noviceMost + rules.noviceLevels - 1) / rules.noviceLevels;
    const auto cleared = std::count_if(first.begin(), first.end(), [&](const LevelStats* s) {
        return s->clearRate >= rules.noviceRate;
    });
    if (cleared >= wanted) return;
    for (const LevelStats* s : first)
        if (s->clearRate < rules.noviceRate)
            breaks.push_back({"novice", s->where,
                              "the novice clears it " + Percent(s->clearRate) + " of the time; " +
                                  std::to_string(wanted) + " of the " + std::to_string(present) +
                                  " first levels of chapter 1 played should be cleared at least " +
                                  Percent(rules.noviceRate) + " of the time, " +
                                  std::to_string(cleared) + " are"});
}

// Unlike the novice rule, this holds for each level alone, the endless mode included. A rate equal
// to the floor passes: at 0.8, 8 clears in 10 runs are enough and 7 are not.
void CheckFloor(const std::vector<LevelStats>& stats, const std::string& profile, double floor,
                std::vector<CurveBreak>& breaks) {
    for (const LevelStats& s : stats)
        if (s.profile == profile && s.clearRate < floor)
            breaks.push_back({profile, s.where,
                              "the " + profile + " player clears it " + Percent(s.clearRate) +
                                  " of the time, below " + Percent(floor)});
}

// Within each chapter the average player's smoothed clear rate must not climb.
void CheckFalling(const std::vector<LevelStats>& stats, double margin,
                  std::vector<CurveBreak>& breaks) {
    // Covers maps 0 to 5 only; the endless mode has no sequence of levels to compare.
    for (int map = 0; map < 6; ++map) {
        // Neighbours here are neighbours in the list, not in level number: if only levels 0, 4 and
        // 9 were played, they are smoothed and compared as if adjacent.
        const auto levels = Of(stats, "average", map);
        const size_t n = levels.size();
        std::vector<double> smooth(n);
        for (size_t i = 0; i < n; ++i) {
            // The window is cut at both ends of the chapter, so the first and last means cover two
            // levels instead of three. `n - 1` cannot wrap, since the loop body needs n to be at
            // least 1.
            const size_t from = i > 0 ? i - 1 : 0, to = std::min(n - 1, i + 1);
            double sum = 0;
            for (size_t j = from; j <= to; ++j) sum += levels[j]->clearRate;
            smooth[i] = sum / static_cast<double>(to - from + 1);
        }
        // Fewer than three played levels give nothing to compare. Rates 0.5, 0.4, 0.9 smooth to
        // 0.45, 0.6, 0.65; the rise from first to third is 0.2, exactly the default margin, and
        // the small tolerance keeps rounding error from making it a break. With 1.0 as the third
        // rate the rise is 0.25 and breaks.
        for (size_t i = 2; i < n; ++i)
            if (smooth[i] - smooth[i - 2] > margin + 1e-9)
                breaks.push_back({"average", levels[i]->where,
                                  "easier than " + levels[i - 2]->where.Label() +
                                      " for the average player: a smoothed clear rate of " +
                                      Percent(smooth[i]) + " against " + Percent(smooth[i - 2]) +
                                      ", more than " + Percent(margin) + " above"});
    }
}

// Levels, breaks and failed runs all take their label from here, which lets the page match a break
// to its chart point by profile and label. `map` and `level` stay 0-based while the label counts
// from 1.
nlohmann::json LevelJson(const BalanceLevel& where) {
    return {{"map", where.map}, {"level", where.level}, {"label", where.Label()}};
}

}  // namespace

std::string BalanceLevel::Label() const {
    if (map == 7) return "endless";
    return std::to_string(map + 1) + "-" + std::to_string(level + 1);
}

// For each profile, first finds the distinct levels it played, then goes through all runs once per
// level. Runs of a profile not in `profiles` are left out, and a level without runs gets no entry
// rather than a row of zeros.
std::vector<LevelStats> BalanceReport::Summarise(const std::vector<BalanceRun>& runs,
                                                 const std::vector<std::string>& profiles) {
    std::vector<LevelStats> stats;
    for (const std::string& profile : profiles) {
        std::vector<BalanceLevel> levels;
        for (const BalanceRun& run : runs)
            if (run.profile == profile &&
                std::find(levels.begin(), levels.end(), run.where) == levels.end())
                levels.push_back(run.where);
        std::sort(levels.begin(), levels.end(), Earlier);
        for (const BalanceLevel& where : levels) {
            LevelStats s;
            s.profile = profile;
            s.where = where;
            int kills = 0, heads = 0, shots = 0;
            for (const BalanceRun& run : runs) {
                if (run.profile != profile || !(run.where == where)) continue;
                ++s.runs;
                // A lost run has no counter of its own; it shows only as a run that is not a
                // clear, a failure or a timeout.
                s.failures += run.outcome == "failed" ? 1 : 0;
                s.timeouts += run.outcome == "timeout" ? 1 : 0;
                if (run.outcome == "won") {
                    ++s.clears;
                    s.clearSeconds += run.simSeconds;
                }
                s.damageTaken += run.damageTaken;
                kills += run.kills;
                heads += run.headKills;
                shots += run.shots;
            }
            // `runs` is at least 1, because the level was taken from a run of this profile. Failed
            // runs stay in the divisor: 6 wins, 3 losses and 1 failure give 0.6.
            s.clearRate = static_cast<double>(s.clears) / s.runs;
            // Holds a sum until here. Without a clear it stays 0, which the page recognises by
            // `clears` and draws as a gap.
            if (s.clears) s.clearSeconds /= s.clears;
            s.damageTaken /= s.runs;
            // Ratios of totals, not means of each run's ratio: 5 shots for 1 kill and 9 shots for
            // 9 kills give 14 / 10 = 1.4, not 3.
            if (kills) {
                s.shotsPerKill = static_cast<double>(shots) / kills;
                s.headShare = static_cast<double>(heads) / kills;
            }
            stats.push_back(s);
        }
    }
    return stats;
}

// The rules are independent, so one level can appear more than once, for instance under the floor
// and also easier than an earlier level.
std::vector<CurveBreak> BalanceReport::CheckCurve(const std::vector<LevelStats>& stats,
                                                  const CurveRules& rules) {
    std::vector<CurveBreak> breaks;
    CheckNovice(stats, rules, breaks);
    CheckFloor(stats, "average", rules.averageRate, breaks);
    CheckFloor(stats, "expert", rules.expertRate, breaks);
    CheckFalling(stats, rules.margin, breaks);
    return breaks;
}

// `runs` serves only the list of failed runs; the figures come from `stats`. The page's script
// reads these keys by name, so renaming one means changing Html as well.
std::string BalanceReport::Json(const std::vector<LevelStats>& stats,
                                const std::vector<CurveBreak>& breaks,
                                const std::vector<BalanceRun>& runs, const Totals& totals) {
    nlohmann::json levels = nlohmann::json::array();
    for (const LevelStats& s : stats) {
        nlohmann::json entry = LevelJson(s.where);
        entry.update({{"profile", s.profile},
                      {"runs", s.runs},
                      {"clears", s.clears},
                      {"failures", s.failures},
                      {"timeouts", s.timeouts},
                      {"clearRate", s.clearRate},
                      {"clearSeconds", s.clearSeconds},
                      {"damageTaken", s.damageTaken},
                      {"shotsPerKill", s.shotsPerKill},
                      {"headShare", s.headShare}});
        levels.push_back(entry);
    }
    nlohmann::json broken = nlohmann::json::array();
    for (const CurveBreak& b : breaks) {
        nlohmann::json entry = LevelJson(b.where);
        entry.update({{"profile", b.profile}, {"rule", b.rule}});
        broken.push_back(entry);
    }
    nlohmann::json problems = nlohmann::json::array();
    for (const BalanceRun& run : runs)
        if (run.outcome == "failed") {
            nlohmann::json entry = LevelJson(run.where);
            entry.update({{"profile", run.profile}, {"seed", run.seed}, {"problem", run.problem}});
            problems.push_back(entry);
        }
    return nlohmann::json{
               {"jobs", totals.jobs}, {"seeds", totals.seeds}, {"wallSeconds", totals.wallSeconds},
               {"levels", levels},    {"breaks", broken},      {"failedRuns", problems}}
               .dump(1) +
           "\n";
}

std::string BalanceReport::Html(const std::string& json, const std::string& chartLibrary) {
    // Inside a script element "</" would end it early.
    std::string data;
    // In JSON "</" can occur only inside a string, where "\/" means the same as "/". So "</b>" is
    // written as "<\/b>" and the script still reads the original text.
    for (size_t i = 0; i < json.size(); ++i) {
        data += json[i];
        if (json[i] == '<' && i + 1 < json.size() && json[i + 1] == '/') data += "\\";
    }
    // The library's script comes before the report's, which needs `Chart` defined when it runs.
    // The JSON is pasted in as a JavaScript expression. Labels on the axis follow their first
    // appearance in `levels`, a level that breaks the curve gets a larger crossed point in its
    // profile's line, and `table` uses its column names both as headings and as keys into the
    // rows.
    return R"(<!DOCTYPE html>
<html lang="en"><head><meta charset="utf-8"><title>Balance report</title>
<style>
body { font: 14px sans-serif; margin: 1.5em; color: #222; }
h1 { font-size: 1.4em; } h2 { font-size: 1.1em; margin-top: 2em; }
.chart { position: relative; height: 300px; max-width: 1400px; }
table { border-collapse: collapse; } td, th { border: 1px solid #ccc; padding: 2px 8px; }
.ok { color: #176117; } .bad { color: #a31212; }
</style>
<script>)" +
           chartLibrary +
           R"(</script>
</head><body>
<h1>Balance report</h1>
<p id="summary"></p>
<h2>Levels that break the curve</h2><div id="breaks"></div>
<h2>Clear rate per level</h2><div class="chart"><canvas id="clearRate"></canvas></div>
<h2>Time to clear (simulated seconds, cleared runs)</h2><div class="chart"><canvas id="clearSeconds"></canvas></div>
<h2>Damage taken (hit points, mean per run)</h2><div class="chart"><canvas id="damageTaken"></canvas></div>
<h2>Shots per kill</h2><div class="chart"><canvas id="shotsPerKill"></canvas></div>
<h2>Head-shot share of kills</h2><div class="chart"><canvas id="headShare"></canvas></div>
<h2>Runs that gave no record</h2><div id="failed"></div>
<script>
const report = )" +
           data +
           R"(;
const colours = ['#d9480f', '#1971c2', '#2f9e44', '#7048e8', '#868e96'];
const labels = [...new Set(report.levels.map(l => l.label))];
const profiles = [...new Set(report.levels.map(l => l.profile))];
const broken = new Set(report.breaks.map(b => b.profile + ' ' + b.label));
function chart(id, metric, percent) {
  const datasets = profiles.map((p, i) => {
    const byLabel = new Map(report.levels.filter(l => l.profile === p).map(l => [l.label, l]));
    // No time to clear where nobody cleared: a gap, not a zero.
    const value = l => metric === 'clearSeconds' && !l.clears ? null : l[metric] * (percent ? 100 : 1);
    const values = labels.map(x => byLabel.has(x) ? value(byLabel.get(x)) : null);
    return { label: p, data: values, borderColor: colours[i % colours.length],
             backgroundColor: colours[i % colours.length], spanGaps: true, tension: 0.2,
             pointRadius: labels.map(x => broken.has(p + ' ' + x) ? 6 : 2),
             pointStyle: labels.map(x => broken.has(p + ' ' + x) ? 'crossRot' : 'circle') };
  });
  new Chart(document.getElementById(id), { type: 'line', data: { labels, datasets },
    options: { maintainAspectRatio: false, animation: false,
      scales: { y: percent ? { min: 0, max: 100, title: { display: true, text: '%' } } : { min: 0 } } } });
}
function table(rows, columns) {
  if (!rows.length) return '<p class="ok">none</p>';
  const esc = s => String(s).replace(/[&<>]/g, c => ({ '&': '&amp;', '<': '&lt;', '>': '&gt;' })[c]);
  return '<table><tr>' + columns.map(c => '<th>' + c + '</th>').join('') + '</tr>' +
    rows.map(r => '<tr>' + columns.map(c => '<td>' + esc(r[c]) + '</td>').join('') + '</tr>').join('') + '</table>';
}
document.getElementById('summary').innerHTML = report.jobs + ' runs (' + profiles.join(', ') + '; ' +
  report.seeds + ' seeds; ' + labels.length + ' levels) in ' + report.wallSeconds.toFixed(1) + ' s. ' +
  (report.breaks.length ? '<span class="bad">' + report.breaks.length + ' breaks of the curve</span>'
                        : '<span class="ok">The curve holds.</span>');
document.getElementById('breaks').innerHTML = table(report.breaks, ['label', 'profile', 'rule']);
document.getElementById('failed').innerHTML = table(report.failedRuns, ['label', 'profile', 'seed', 'problem']);
chart('clearRate', 'clearRate', true);
chart('clearSeconds', 'clearSeconds', false);
chart('damageTaken', 'damageTaken', false);
chart('shotsPerKill', 'shotsPerKill', false);
chart('headShare', 'headShare', true);
</script>
</body></html>
)";
}
