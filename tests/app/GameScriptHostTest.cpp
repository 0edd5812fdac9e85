/*
 * Plays short scripts on a range with one soldier, through GameScriptHost and ScriptRunner, and
 * checks the exit code, the transcript and the state the controls leave in the scene. Range
 * describes the level, and RunOnRange builds a new host, stream and runner for each script. A test
 * that needs more than the transcript passes a callback, which looks up the live objects after the
 * script has ended.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <sstream>

#include "app/BotRange.h"
#include "app/GameScriptHost.h"
#include "app/RangeControls.h"
#include "platform/core/Engine.h"
#include "platform/core/Object.h"
#include "platform/kits/fps/FpsPlayer.h"
#include "platform/kits/fps/FpsWeapon.h"
#include "platform/kits/tactical/SoldierHealth.h"

namespace {

using ::testing::HasSubstr;
using ::testing::Not;
using Kind = RangeEnemy::Kind;

// A range with one soldier; a deadly one shoots a weak player at once and cannot be
// killed.
RangeLayout Range(bool deadly) {
    // In the deadly layout one hit of 50 is more than the player's 10 hit points, and the
    // soldier's 1e7 leave the bot no way to win. In the other layout the soldier does not fire and
    // has 100.
    RangeLayout layout;
    layout.soldiersFire = deadly;
    if (deadly) {
        layout.playerHitPoints = 10;
        layout.soldierDamage = 50;
    }
    layout.enemies = {{Kind::Standing, {2, 0, 20}, deadly ? 1e7f : 100.0f}};
    return layout;
}

struct ScriptRun {
    int exit = 0;
    std::string transcript;
};

// Runs a script on the range; `inspect` sees the engine before it goes away.
ScriptRun RunOnRange(bool deadly, const std::string& script,
                     const std::function<void()>& inspect = {}) {
    GameScriptHost host(
        [deadly](Engine& engine) { return BotRange::Register(engine, Range(deadly)); });
    std::ostringstream out;
    // The options are the same for each run, which lets two runs of one script be compared.
    ScriptRunner runner(ScriptOptions{{}, 3, 60}, host, out);
    ScriptRun run;
    run.exit = runner.Run(script);
    run.transcript = out.str();
    if (inspect) inspect();
    return run;
}

TEST(GameScriptHostTest, BotCommandsEndByTheMissionsOutcome) {
    struct Case {
        bool deadly;
        const char* script;
        int exit;
        const char* expected;
    };
    // Exit 3 means a valid command missed its goal, by defeat or timeout; exit 2 means a command
    // was refused. The deadly range separates `bot win`, which fails on defeat, from `bot play`,
    // which accepts any outcome and ends with 0.
    const Case cases[] = {
        {false, "boot\nbot win 30", 0, R"("exit":0)"},
        {true, "boot\nbot win 30", 3, "bot win: the player was defeated"},
        {true, "boot\nbot play 30", 0, R"("exit":0)"},
        {false, "boot\nbot win 0.05", 3, "not decided within"},
        {false, "boot\nbot fly", 2, "bot takes win|play [TIMEOUT]"},
        {false, "bot win", 2, "boot first"},
        {false, "boot\naim Nobody", 2, "no object named 'Nobody'"},
        {false, "boot\nlook 10", 2, "look takes DX DY"},
        {false, "boot\nfire 0", 2, "fire takes a frame count"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.script);
        const ScriptRun run = RunOnRange(c.deadly, c.script);
        EXPECT_EQ(run.exit, c.exit);
        EXPECT_THAT(run.transcript, HasSubstr(c.expected));
    }
}

// The two looks cancel out, 30 - 30 = 0, so the final yaw comes from `aim` alone.
TEST(GameScriptHostTest, AimLookFireAndZoomActThroughTheControls) {
    float yawTurned = 0, zoomFov = 0;
    bool zoomed = false, dead = false;
    const ScriptRun run =
        RunOnRange(false,
                   "boot\n"
                   "look 30 0\n"
                   "look -30 0\n"
                   "zoom 12\n"
                   "aim nearest head\n"
                   "fire 2\n"
                   "frames 2\n",
                   [&] {
                       zoomed = Object::FindObjectOfType<FpsPlayer>()->zoomed;
                       zoomFov = Object::FindObjectOfType<FpsWeapon>()->zoomFOV;
                       // A killed soldier may already have left the scene or still be there as
                       // dead, and both count. The null test has to come first, since the second
                       // half dereferences the result.
                       dead = Object::FindObjectOfType<SoldierHealth>().Get() == nullptr ||
                              Object::FindObjectOfType<SoldierHealth>()->IsDead();
                       yawTurned = Object::FindObjectOfType<RangeLook>()->yaw;
                   });
    EXPECT_EQ(run.exit, 0) << run.transcript;
    EXPECT_TRUE(zoomed);
    EXPECT_NEAR(zoomFov, 12, 0.6f);
    // The tolerance accepts 4.7 to 6.7 degrees, so a view still at 0 after the looks would fail.
    EXPECT_TRUE(dead);
    // Turned back and onto the soldier 2 m right at 20 m: about 5.7 degrees.
    EXPECT_NEAR(yawTurned, 5.7f, 1.0f);
    EXPECT_THAT(run.transcript, Not(HasSubstr("\"kind\":\"error\"")));
}

// The closing `print time` puts the clock's entry into the comparison, next to the bot's outcome.
TEST(GameScriptHostTest, SameSeedSameTranscript) {
    const std::string script = "boot\nbot win 30\nprint time\n";
    EXPECT_EQ(RunOnRange(false, script).transcript, RunOnRange(false, script).transcript);
}

}  // namespace
