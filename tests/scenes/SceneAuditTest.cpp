/*
 * Puts small faults into a live scene and compares the exact messages SceneAudit gives for them.
 * The audit is static and reads the scene as it stands, so the tests build objects, wire their
 * event lists or fields, and call it without stepping a frame. Expected messages follow the order
 * in which the objects were made.
 */
#include <gmock/gmock.h>

#include "EngineFixture.h"
#include "audio/OnEnableDisable.h"
#include "platform/core/Scene.h"
#include "platform/media/AudioSource.h"
#include "platform/ui/Button.h"
#include "platform/ui/Toggle.h"
#include "scenes/SceneAudit.h"
#include "startup/SplashMusic.h"

namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

class SceneAuditTest : public EngineFixture {
protected:
    const Scene& scene() { return engine().ActiveScene(); }
};

TEST_F(SceneAuditTest, ABoundCallMustNameAnOperationOfItsTargetWithItsArguments) {
    SplashMusic* music = Make("Music")->AddComponent<SplashMusic>();
    GameObject* doomed = Make("Doomed");
    struct Case {
        const char* button;
        std::function<void(EventList&)> wire;
        const char* problem;  // empty: the call is fine
    };
    // Every row gets its own button, and the button's name opens the message, which ties a problem
    // to its row. The argument count is judged apart from the name: 3 passed to PlayLogoSound is
    // one argument where none is taken.
    const Case cases[] = {
        {"Fine", [&](EventList& e) { e.AddCall(music, "PlayLogoSound"); }, ""},
        {"Show", [&](EventList& e) { e.AddCall(doomed, "SetActive", true); }, ""},
        {"Listener", [](EventList& e) { e.AddListener([] {}); }, ""},
        {"Unknown", [&](EventList& e) { e.AddCall(music, "PlayLogo"); },
         "'Unknown' Button.onClick calls PlayLogo, which SplashMusic does not bind"},
        {"Extra", [&](EventList& e) { e.AddCall(music, "PlayLogoSound", 3); },
         "'Extra' Button.onClick calls SplashMusic.PlayLogoSound with 1 arguments; it takes 0"},
        {"Missing", [&](EventList& e) { e.AddCall(doomed, "SetActive"); },
         "'Missing' Button.onClick calls GameObject.SetActive with 0 arguments; it takes 1"},
        {"Empty", [](EventList& e) { e.AddCall(Ref<Object>(), "SetActive", true); },
         "'Empty' Button.onClick calls SetActive on an empty target"},
    };
    for (const Case& c : cases) c.wire(Make(c.button)->AddComponent<Button>()->onClick);
    // Rows without a problem add nothing here, so comparing the whole list also proves that the
    // correct calls stay unreported.
    std::vector<std::string> expected;
    for (const Case& c : cases)
        if (*c.problem) expected.push_back(c.problem);
    EXPECT_EQ(SceneAudit::UnboundCalls(scene()), expected);
}

TEST_F(SceneAuditTest, PanelAndToggleListsAreCheckedTooAndADestroyedTargetIsAnError) {
    GameObject* target = Make("Target");
    Make("Panel")->AddComponent<OnEnableDisable>()->onDisable.AddCall(target, "SetActive", false);
    Make("Check")->AddComponent<Toggle>()->onValueChanged.AddCall(target, "Jump");
    // The calls are added while the target is alive, so they hold a reference that dies here. The
    // audit reports it like one that was never set. "Jump" gets the same message, which shows that
    // the target is checked before the operation's name.
    Object::DestroyImmediate(target);
    EXPECT_THAT(SceneAudit::UnboundCalls(scene()),
                ElementsAre("'Panel' OnEnableDisable.onDisable calls SetActive on an empty target",
                            "'Check' Toggle.onValueChanged calls Jump on an empty target"));
}

TEST_F(SceneAuditTest, EmptyReferencesAreNamedUnlessOptional) {
    SplashMusic* music = Make("Music")->AddComponent<SplashMusic>();
    // One of the three sounds is set, so the audit has to tell filled fields from empty ones.
    // Optional fields are given as type and field, without the object's name, so an entry excuses
    // that field on every object.
    music->firstSound = Make("First")->AddComponent<AudioSource>();
    EXPECT_THAT(SceneAudit::EmptyReferences(scene(), {}),
                ElementsAre("'Music' SplashMusic.secondSound is not set",
                            "'Music' SplashMusic.logoSound is not set"));
    EXPECT_THAT(
        SceneAudit::EmptyReferences(scene(), {"SplashMusic.secondSound", "SplashMusic.logoSound"}),
        IsEmpty());
}

TEST_F(SceneAuditTest, TwoButtonsOfOneNameAreReported) {
    Make("Play")->AddComponent<Button>();
    Make("Play")->AddComponent<Button>();
    Make("Back")->AddComponent<Button>();
    // Shares the name but must not raise the count to 3, since only objects with a Button are
    // counted.
    Make("Play");  // not a button
    EXPECT_THAT(SceneAudit::DuplicateButtonNames(scene()),
                ElementsAre("2 buttons are named 'Play'"));
}

}  // namespace
