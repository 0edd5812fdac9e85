#include <gmock/gmock.h>

#include <sstream>

#include "FlowFixture.h"
#include "FlowScripts.h"
#include "MissionTally.h"

namespace {

class DeterminismFlowTest : public FlowFixture {
protected:
    static std::vector<std::string> Lines(const std::string& text) {
        std::vector<std::string> lines;
        std::istringstream in(text);
        for (std::string line; std::getline(in, line);) lines.push_back(line);
        return lines;
    }
};

// A whole mission played by the bot, from the first launch to the counted results. The
// transcript carries frame numbers and simulated time only, so two runs must agree line
// for line.
TEST_F(DeterminismFlowTest, TheSameScriptAndSeedGiveTheSameTranscriptOverAWholeMission) {
    const std::string script = FlowScripts::FirstLaunch() +
                               FlowScripts::PlayFromMap("Map1_Level1", "DustEnvironment") +
                               "bot play 300\n" + FlowScripts::CollectVictory() +
                               FlowScripts::PrintResults() + "print constants\nprint player\n";
    const ScriptTranscript first = RunScript(script, "first", 11);
    const ScriptTranscript second = RunScript(script, "second", 11);
    ASSERT_EQ(first.exit(), 0) << ::testing::PrintToString(first.Failures());
    const MissionTally tally = MissionTally::From(first.Constants());
    ASSERT_EQ(tally.kills, 3) << "the bot did not play the mission through";
    ASSERT_GE(first.IndexOfLog("Game Complete called"), 0);

    const std::vector<std::string> a = Lines(first.text()), b = Lines(second.text());
    for (size_t i = 0; i < std::min(a.size(), b.size()); ++i)
        ASSERT_EQ(a[i], b[i]) << "the runs part at line " << i + 1;
    EXPECT_EQ(a.size(), b.size());
}

}  // namespace
