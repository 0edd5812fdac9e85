/*
 * Runs scenario scripts through ScriptRunner and checks the exit code and the JSON transcript they
 * leave. Play builds a host, an output stream and a runner for one script and returns both
 * results, and At turns a transcript fragment into its position so that order can be asserted. The
 * play-through and the repeatability test share one script; the last test brings a two-line script
 * whose condition is not met.
 */
#include <gmock/gmock.h>

#include <sstream>

#include "EngineFixture.h"
#include "app/ScriptRunner.h"
#include "scenes/GameScenes.h"

namespace {

using ::testing::HasSubstr;

class GameHost : public ScriptHost {
public:
    std::string RegisterScenes(Engine& engine) override { return GameScenes::Register(engine); }
};

// A new player from the first launch to the first mission, as `sniper script` plays it.
constexpr const char* kFirstMission = R"(# consent, menu, chapter 1 level 1
boot
tap IAcceptButton
tap AfterOkButton
until-scene MainMenu 6
until-text Cash_Text "500" 1
tap ChaptersButton
frames 1
tap Map1_Level1
until-active FakeLoadingAdHandler.cross_Btn_GB 6
tap FakeLoadingAdHandler.cross_Btn_GB
until-scene DustEnvironment 3
print constants
)";

class ScriptFlowTest : public EngineFixture {
protected:
    struct Run {
        int exit;
        std::string transcript;
    };
    Run Play(const std::string& script, const std::string& dataName) {
        GameHost host;
        std::ostringstream out;
        // Two runs inside one test need different data names, because the name picks the folder a
        // run works in.
        ScriptRunner runner(ScriptOptions{dataDir() / dataName, 3, 60}, host, out);
        const int exit = runner.Run(script);
        return {exit, out.str()};
    }
    // Position of `fragment` in the transcript, failing the test when it is missing.
    static size_t At(const std::string& transcript, const std::string& fragment) {
        const size_t at = transcript.find(fragment);
        // A miss is recorded without stopping the test: npos goes back to the caller, so further
        // missing fragments are reported as well.
        EXPECT_NE(at, std::string::npos) << fragment;
        return at;
    }
};

TEST_F(ScriptFlowTest, AScriptPlaysTheFirstLaunchIntoTheFirstMission) {
    const Run run = Play(kFirstMission, "first");
    EXPECT_EQ(run.exit, 0);
    const std::string& t = run.transcript;
    // Each entry is the first occurrence in the whole transcript, so the sort check below compares
    // when the events first appeared.
    const size_t order[] = {
        At(t, R"("kind":"scene","name":"StartUp")"),
        At(t, R"("kind":"analytics","event":"GameStart")"),
        At(t, R"("kind":"scene","name":"MainMenu")"),
        At(t, R"("kind":"analytics","event":"MainMenu")"),
        At(t, R"("kind":"analytics","event":"Chapter_1_Level_1_Started")"),
        At(t, R"("kind":"scene","name":"DustEnvironment")"),
    };
    EXPECT_TRUE(std::is_sorted(std::begin(order), std::end(order)));
    EXPECT_THAT(t, HasSubstr(R"("kind":"sound","clip":"menu_music")"));
    EXPECT_THAT(t, HasSubstr(R"("levelSelected":0,"gunSelected":0,"totalEnemies":14)"));
    EXPECT_THAT(t, HasSubstr(R"("kind":"end")"));
}

TEST_F(ScriptFlowTest, TheSameScriptGivesTheSameTranscriptTwice) {
    const Run first = Play(kFirstMission, "a");
    const Run second = Play(kFirstMission, "b");
    EXPECT_EQ(first.exit, 0);
    EXPECT_EQ(first.transcript, second.transcript);
}

TEST_F(ScriptFlowTest, AConditionTheMenuNeverMeetsEndsTheScriptWithExitThree) {
    const Run run = Play("boot\nuntil-scene MainMenu 4\n", "waiting");
    // Nobody answers the consent popup, so the splash never starts.
    EXPECT_EQ(run.exit, 3);
    EXPECT_THAT(run.transcript, HasSubstr(R"("kind":"error","line":2)"));
}

}  // namespace
