/*
 * Drives ScriptRunner with a tiny app instead of the game. TestHost registers two scenes, and the
 * scripts reach the Counter in the first one by the names it publishes in Describe, or through
 * PlayButton, whose click calls Counter.Add. RunScript builds a new host, stream and runner for
 * each script and hands back the exit code with the whole transcript, so the tests compare text
 * and never touch the scene's objects themselves.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <sstream>

#include "app/ScriptRunner.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneManager.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"

namespace {

using ::testing::HasSubstr;

// The component the scripts act on: its fields give them something to print and its methods
// something to call.
class Counter : public Behaviour {
    COMPONENT(Counter)
public:
    // These strings are what scripts and button calls use, as in `call Counter.Add 5` or `print
    // field Counter.count`. Renaming one here breaks the scripts below without a compile error.
    static void Describe(TypeBuilder<Counter>& t) {
        t.Op("Add", &Counter::Add)
            .Op("Reveal", &Counter::Reveal)
            .Op("GoOn", &Counter::GoOn)
            .Op("Again", &Counter::Again)
            .Field("count", &Counter::count)
            .Field("hidden", &Counter::hidden)
            .Field("items", &Counter::items);
    }
    int count = 0;
    Ref<GameObject> hidden;
    std::vector<Ref<GameObject>> items;

    void Add(int amount) { count += amount; }
    void Reveal() { Invoke("Show", 0.5f); }
    void GoOn() { SceneManager::LoadScene("Next"); }
    // Loads the scene that is already running, which has to show up in the transcript as a second
    // scene event.
    void Again() { SceneManager::LoadScene("Start"); }
};

// A start scene with a button that counts, a label, a locked button and a hidden panel.
class TestHost : public ScriptHost {
public:
    std::string RegisterScenes(Engine& engine) override {
        engine.Scenes().AddToBuild("Start", [](Scene&) {
            Counter* counter = GameObject::Create("Game")->AddComponent<Counter>();
            Button* play = GameObject::Create("PlayButton")->AddComponent<Button>();
            // The argument is fixed at 1, so two taps on PlayButton bring the count to 2.
            play->onClick.AddCall(counter, "Add", 1);
            Button* locked = GameObject::Create("Locked")->AddComponent<Button>();
            locked->SetInteractable(false);
            GameObject::Create("Label")->AddComponent<Text>()->text = "Hello there";
            // No script here shows this object, so `until-active Hidden 0.5` has to run into its
            // timeout. The field still lets `Counter.hidden` name it while it is inactive.
            counter->hidden = GameObject::Create("Hidden");
            counter->hidden->SetActive(false);
            // Entry 0 is First and entry 1 is PlayButton, so tapping `Counter.items[1]` counts
            // once, and `items[5]` lies outside the two entries.
            counter->items = {GameObject::Create("First"), &play->gameObject()};
        });
        engine.Scenes().AddToBuild("Next", [](Scene&) { GameObject::Create("Arrived"); });
        return "Start";
    }
};

struct RunResult {
    int exit;
    std::string transcript;
};

// The options are fixed, so transcripts of separate calls can be compared.
RunResult RunScript(const std::string& script) {
    TestHost host;
    std::ostringstream out;
    ScriptRunner runner(ScriptOptions{{}, 7, 60}, host, out);
    const int exit = runner.Run(script);
    return {exit, out.str()};
}

// Exit 0 is a script that reached its end, 2 a command that was refused, and 3 a wait that ran
// out. Each run, failed or not, must also write the "end" entry.
TEST(ScriptRunnerTest, ScriptsEndWithTheirExitCodeAndNameTheFailingLine) {
    struct Case {
        const char* script;
        int exit;
        const char* expected;  // a fragment of the transcript
    };
    const Case cases[] = {
        {"boot\ntap PlayButton\ntap PlayButton\nprint field Counter@Game.count", 0,
         R"({"kind":"field","name":"Counter@Game.count","value":2,"frame":1)"},
        {"boot\ncall Counter.Add 5\nprint field Counter.count", 0, R"("value":5)"},
        {"boot\nprint text Label", 0, R"("text":"Hello there")"},
        {"boot\n# a comment\n\nuntil-text Label \"Hello there\" 1", 0, R"("exit":0)"},
        {"boot\njump", 2,
         R"({"kind":"error","line":2,"message":"unknown command 'jump'","frame":1)"},
        {"boot\ntap Locked", 2, "'Locked' is not interactable"},
        {"boot\ntap Nobody", 2, "no object named 'Nobody'"},
        {"boot\ntap Label", 2, "'Label' has no button"},
        {"tap PlayButton", 2, "needs the app running: boot first"},
        {"boot\nuntil-active Hidden 0.5", 3, R"("line":2)"},
        {"boot\nuntil-scene Nowhere 1", 2, "no scene 'Nowhere' in the build"},
        {"boot\nprint active Counter.items[5]", 2, "outside the list (2 entries)"},
        {"boot\nframes many", 2, "frames takes a frame count"},
        // Durations beyond a day would overflow the frame count: refused, nothing runs.
        {"boot\nwait 1e30", 2,
         R"({"kind":"error","line":2,"message":"wait takes seconds, at most 86400")"},
        {"boot\nuntil-log \"never\" 1e30", 2, R"(until-log takes \"TEXT\" [TIMEOUT])"},
        {"boot\nprint text \"Label", 2, "a quoted argument is not closed"},
        {"boot\ncall Counter.Add", 2, "refused its arguments"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.script);
        const RunResult result = RunScript(c.script);
        EXPECT_EQ(result.exit, c.exit);
        EXPECT_THAT(result.transcript, HasSubstr(c.expected));
        EXPECT_THAT(result.transcript, HasSubstr("\"kind\":\"end\""));
    }
}

// The tap goes through a list entry, and the count of 1 proves that it reached the real
// PlayButton.
TEST(ScriptRunnerTest, NamesReachObjectsThroughFieldsAndListEntries) {
    const RunResult result = RunScript(
        "boot\n"
        "print active Counter.hidden\n"
        "tap Counter.items[1]\n"
        "print field Counter.count\n"
        "print field Counter.items\n");
    EXPECT_EQ(result.exit, 0);
    EXPECT_THAT(result.transcript, HasSubstr(R"("name":"Counter.hidden","active":false)"));
    EXPECT_THAT(result.transcript, HasSubstr(R"("name":"Counter.count","value":1)"));
    EXPECT_THAT(result.transcript, HasSubstr(R"("value":["First","PlayButton"])"));
}

// Both prefs are set before `boot`, which `set-pref` allows and `tap` does not, and are printed
// after two scene loads. The two frames give the reload time to happen before GoOn asks for the
// next scene.
TEST(ScriptRunnerTest, SceneChangesPrefsAndLogsReachTheTranscript) {
    const RunResult result = RunScript(
        "set-pref totalCoins int 750\n"
        "set-pref Language text German\n"
        "boot\n"
        "call Counter.Again\n"
        "frames 2\n"
        "call Counter.GoOn\n"
        "until-scene Next 1\n"
        "print prefs\n");
    EXPECT_EQ(result.exit, 0);
    // The boot and the reload of the same scene are two events.
    const std::string start = R"("kind":"scene","name":"Start")";
    const size_t first = result.transcript.find(start);
    ASSERT_NE(first, std::string::npos);
    // The search starts one character after the first match; from `first` itself it would find the
    // same event again.
    EXPECT_NE(result.transcript.find(start, first + 1), std::string::npos);
    EXPECT_THAT(result.transcript, HasSubstr(R"("kind":"scene","name":"Next")"));
    // Language comes first although totalCoins was set first, so the printed order is not the
    // order of setting.
    EXPECT_THAT(result.transcript, HasSubstr(R"("values":{"Language":"German","totalCoins":750})"));
}

TEST(ScriptRunnerTest, TheSameScriptGivesTheSameTranscript) {
    const std::string script =
        "boot\ntap PlayButton\nwait 1.5\nprint time\nprint field Counter.count\n";
    const RunResult first = RunScript(script);
    const RunResult second = RunScript(script);
    // Without this check, two runs that failed in the same way would pass as equal.
    EXPECT_EQ(first.exit, 0);
    EXPECT_EQ(first.transcript, second.transcript);
    EXPECT_THAT(first.transcript, HasSubstr(R"("kind":"time","timeScale":1.0)"));
}

}  // namespace
