/*
 * Checks the balance report's arithmetic on made-up figures, without playing the game. Runs are
 * summed into statistics per profile and level, the statistics are checked against the difficulty
 * curve, and both go into a JSON text that the HTML page embeds. The first two tests take the
 * summing and the curve separately, and the last passes one failed run through all the steps.
 * Small helpers build statistics from a bare clear rate and reduce curve breaks to short strings.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "app/BalanceReport.h"

namespace {

using ::testing::HasSubstr;

// Stands for ten runs, so a rate of 0.4 becomes 4 clears. The product is cut to a whole number, so
// rates should be whole tenths to keep clears and rate in agreement. Fields not set here keep
// their defaults.
LevelStats Rate(const std::string& profile, int map, int level, double rate) {
    LevelStats s;
    s.profile = profile;
    s.where = {map, level};
    s.runs = 10;
    s.clears = static_cast<int>(rate * 10);
    s.clearRate = rate;
    return s;
}

// The average player's rates over the first levels of chapter 1.
std::vector<LevelStats> Average(const std::vector<double>& rates) {
    std::vector<LevelStats> stats;
    // The position in the list is the level: the third rate belongs to 1-3.
    for (size_t i = 0; i < rates.size(); ++i)
        stats.push_back(Rate("average", 0, static_cast<int>(i), rates[i]));
    return stats;
}

// Keeps the profile and label of each break but not its rule text, so the cases pin down where the
// curve breaks and in what order, whatever the wording.
std::vector<std::string> Where(const std::vector<CurveBreak>& breaks) {
    std::vector<std::string> found;
    for (const CurveBreak& b : breaks) found.push_back(b.profile + " " + b.where.Label());
    return found;
}

}  // namespace

TEST(BalanceReportTest, RunsAddUpPerProfileAndLevelInOrder) {
    // The runs are deliberately out of order, by profile and by level, so the sorting is tested as
    // well. After the level come the outcome, kills, head kills, shots, damage taken, seconds and
    // the problem text.
    const std::vector<BalanceRun> runs = {
        {"expert", 1, {0, 1}, "won", 4, 2, 8, 10, 40, ""},
        {"novice", 1, {0, 0}, "lost", 1, 0, 10, 100, 90, ""},
        {"novice", 2, {0, 0}, "won", 3, 1, 20, 50, 60, ""},
        {"novice", 3, {0, 0}, "failed", 0, 0, 0, 0, 0, "exit 3"},
        {"novice", 1, {7, 0}, "timeout", 0, 0, 4, 30, 900, ""},
        {"expert", 1, {0, 0}, "won", 4, 4, 4, 0, 20, ""},
    };
    // The profile list sets the order of the result: novice comes first although the first run is
    // an expert's. The six runs fall into four groups, three of them being the novice's seeds on
    // 1-1.
    const auto stats = BalanceReport::Summarise(runs, {"novice", "expert"});
    ASSERT_EQ(stats.size(), 4u);
    EXPECT_EQ(stats[0].profile, "novice");
    EXPECT_EQ(stats[0].where.Label(), "1-1");
    EXPECT_EQ(stats[1].where.Label(), "endless") << "the endless mode after the chapters";
    EXPECT_EQ(stats[2].where.Label(), "1-1");
    EXPECT_EQ(stats[3].where.Label(), "1-2");
    const LevelStats& novice = stats[0];
    EXPECT_EQ(novice.runs, 3);
    EXPECT_EQ(novice.failures, 1);
    EXPECT_DOUBLE_EQ(novice.clearRate, 1.0 / 3) << "a run without a record counts as not cleared";
    EXPECT_DOUBLE_EQ(novice.clearSeconds, 60) << "the time of the cleared runs only";
    // Averaged over all three runs, the failed one counting as 0: (100 + 50 + 0) / 3 = 50.
    EXPECT_DOUBLE_EQ(novice.damageTaken, 50);
    // Totals are divided, not the runs' own ratios averaged: 10 + 20 shots over 1 + 3 kills. The
    // head share below works the same way, with 1 head kill in 4.
    EXPECT_DOUBLE_EQ(novice.shotsPerKill, 30.0 / 4);
    EXPECT_DOUBLE_EQ(novice.headShare, 1.0 / 4);
    EXPECT_EQ(stats[1].shotsPerKill, 0) << "no kill, no ratio";
    EXPECT_EQ(stats[1].clearRate, 0);
    EXPECT_EQ(stats[1].timeouts, 1);
    EXPECT_EQ(novice.timeouts, 0) << "a defeat is not a timeout";
}

TEST(BalanceReportTest, TheCurveNamesEachLevelAndProfileThatLeavesIt) {
    // The first list is taken by value, so it can be extended and returned without touching the
    // caller's.
    const auto with = [](std::vector<LevelStats> stats, const std::vector<LevelStats>& more) {
        stats.insert(stats.end(), more.begin(), more.end());
        return stats;
    };
    const std::vector<double> falling = {1, 0.9, 0.9, 0.8, 0.7};
    struct Case {
        const char* name;
        std::vector<LevelStats> stats;
        std::vector<std::string> breaks;
    };
    // The floors are inclusive: an expert at 0.8 and a novice level at 0.5 both hold. The novice's
    // rule looks at the first five levels of chapter 1, so the 0 on level 10 does not count, and
    // when too few are cleared each uncleared one is named. Smoothing averages a rate with its
    // neighbours, as in (0.6 + 0.6 + 1) / 3 = 0.73. In the last case the step from 0.6 to 1 falls
    // between two chapters and is no climb.
    const Case cases[] = {
        {"falling, every floor held", with(Average(falling), {Rate("expert", 2, 4, 0.8)}), {}},
        {"average below half", Average({1, 0.9, 0.4}), {"average 1-3"}},
        {"expert below four in five",
         {Rate("expert", 3, 0, 1), Rate("expert", 3, 1, 0.7)},
         {"expert 4-2"}},
        {"novice clears three of five",
         {Rate("novice", 0, 0, 1), Rate("novice", 0, 1, 0.5), Rate("novice", 0, 2, 0.4),
          Rate("novice", 0, 3, 0.2), Rate("novice", 0, 4, 0.6), Rate("novice", 0, 9, 0)},
         {}},
        {"novice clears two of five",
         {Rate("novice", 0, 0, 1), Rate("novice", 0, 1, 0.4), Rate("novice", 0, 2, 0.4),
          Rate("novice", 0, 3, 0.2), Rate("novice", 0, 4, 0.6)},
         {"novice 1-2", "novice 1-3", "novice 1-4"}},
        {"novice sample of two, one cleared",
         {Rate("novice", 0, 0, 1), Rate("novice", 0, 4, 0.2)},
         {"novice 1-5"}},
        // Smoothed: 0.6, 0.6, 0.73, 0.87, 1: the last two climb 0.27 over two levels.
        {"average rises late in the chapter",
         Average({0.6, 0.6, 0.6, 1, 1}),
         {"average 1-4", "average 1-5"}},
        // Smoothed: 0.9, 0.8, 0.73, 0.8, 0.8: within the margin.
        {"a dip and back within the margin", Average({1, 0.8, 0.6, 0.8, 1}), {}},
        {"chapters are checked apart",
         with(Average({0.6, 0.6, 0.6}), {Rate("average", 1, 0, 1), Rate("average", 1, 1, 1)}),
         {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Where(BalanceReport::CheckCurve(c.stats)), c.breaks);
    }
    const auto low = BalanceReport::CheckCurve(Average({0.3}));
    ASSERT_EQ(low.size(), 1u);
    // The rule's wording is checked once, here, with the rates turned into whole percentages.
    EXPECT_EQ(low[0].rule, "the average player clears it 30% of the time, below 50%");
}

TEST(BalanceReportTest, TheJsonHoldsEveryFigureAndThePageInlinesTheLibraryAndData) {
    // One failed run reaches every part of the report: its clear rate of 0 breaks the average
    // player's floor, it is listed among the failed runs, and its problem text carries a closing
    // script tag for the page check below.
    const std::vector<BalanceRun> runs = {{"average",
                                           4,
                                           {5, 19},
                                           "failed",
                                           0,
                                           0,
                                           0,
                                           0,
                                           0,
                                           "exit 3: chapter 6 level 20 not decided</script>"}};
    const auto stats = BalanceReport::Summarise(runs, {"average"});
    const auto breaks = BalanceReport::CheckCurve(stats);
    const std::string json = BalanceReport::Json(stats, breaks, runs, {1, 2.5, 4});
    const auto document = nlohmann::json::parse(json);
    EXPECT_EQ(document["levels"][0]["label"], "6-20");
    EXPECT_EQ(document["levels"][0]["clearRate"], 0);
    EXPECT_EQ(document["breaks"][0]["profile"], "average");
    EXPECT_EQ(document["failedRuns"][0]["seed"], 4);
    EXPECT_EQ(document["wallSeconds"], 2.5);
    const std::string page = BalanceReport::Html(json, "var Chart = function () {};");
    EXPECT_THAT(page, HasSubstr("<script>var Chart = function () {};</script>"));
    EXPECT_THAT(page, HasSubstr("\"label\": \"6-20\""));
    // An HTML parser ends a script at the first literal closing tag, even inside a string. JSON
    // allows a slash to be written with a backslash before it, so the escaped text still parses to
    // the same message.
    EXPECT_THAT(page, HasSubstr("not decided<\\/script>")) << "the data cannot end its script";
    // Holds for the whole page text, so even a comment with a web address in the page's template
    // would fail it. The one-line library passed in above contributes no address of its own.
    EXPECT_EQ(page.find("http"), std::string::npos) << "nothing loaded from elsewhere";
}
