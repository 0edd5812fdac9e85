/*
 * Tests a panel where only one option may be on and Ok needs both a choice and a name. SetUp wires
 * each toggle to Perform_Restriction with its index, so setting isOn in a test runs the script as
 * a click would. The Ok button follows one frame later, which is why the tests step a frame before
 * looking at it.
 */
#include <gtest/gtest.h>

#include "EngineFixture.h"
#include "audio/ToggleHandling_Script.h"
#include "platform/prefs/Prefs.h"

class ToggleHandling_ScriptTest : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        GameObject* panel = Make("NamePanel");
        script = panel->AddComponent<ToggleHandling_Script>();
        for (int i = 0; i < 3; ++i) {
            Toggle* toggle =
                Make("Option" + std::to_string(i), &panel->transform())->AddComponent<Toggle>();
            // Set without notice and before the call is wired, so building the panel chooses
            // nothing.
            toggle->SetIsOnWithoutNotify(false);
            // The index passed must equal the toggle's position in Toggle_Array, so both come from
            // the same loop step.
            toggle->onValueChanged.AddCall(script, "Perform_Restriction", i);
            script->Toggle_Array.push_back(toggle);
        }
        script->Player_Name = Make("Name", &panel->transform())->AddComponent<Text>();
        script->Ok_Button = Make("Ok", &panel->transform())->AddComponent<Button>();
    }
    Toggle& option(int i) { return *script->Toggle_Array[i]; }
    bool OkPressable() const { return script->Ok_Button->interactable; }

    ToggleHandling_Script* script = nullptr;
};

TEST_F(ToggleHandling_ScriptTest, ChoosingAnotherOptionSwitchesThePreviousOffAndOkWaitsForAName) {
    option(0).isOn = true;
    StepFrames(1);
    EXPECT_TRUE(script->Toggle_Selected);
    EXPECT_FALSE(OkPressable()) << "no name typed yet";

    // This runs Perform_Restriction for 2, which switches option 0 off; that change calls it again
    // for 0 before the outer call has finished.
    option(2).isOn = true;
    EXPECT_FALSE(option(0).isOn);
    EXPECT_EQ(Prefs::GetInt("My_Option"), 2);
    EXPECT_TRUE(script->Toggle_Selected) << "the outer call's writes come last";
    EXPECT_EQ(engine().Logs().Lines().back().text, "K ye chal rha hai sb py ya ni");
    EXPECT_EQ(engine().Logs().Lines().end()[-2].text, "2");
    StepFrames(1);
    EXPECT_FALSE(OkPressable());

    script->Player_Name->text = "Ann";
    StepFrames(1);
    EXPECT_TRUE(OkPressable());

    // The name is still there, so it is the lost choice alone that blocks Ok.
    option(2).isOn = false;
    StepFrames(1);
    EXPECT_FALSE(script->Toggle_Selected);
    EXPECT_FALSE(OkPressable());
}

TEST_F(ToggleHandling_ScriptTest, IndicesOutsideTheGroupAreRefusedWithAClearError) {
    ExpectError(
        "ToggleHandling_Script on 'NamePanel': option 5 is outside Toggle_Array (3 toggles)");
    // With three toggles only 0 to 2 are valid. The op itself is found and runs, so CallOp returns
    // true; the refusal shows in the error and in the pref that was not written.
    EXPECT_TRUE(CallOp(*script, "Perform_Restriction", {5}));
    EXPECT_FALSE(Prefs::HasKey("My_Option"));

    // A damaged stored choice only skips switching it off.
    ExpectError("stored \"My_Option\" -1 is outside Toggle_Array");
    // The new choice overwrites the damaged value, so the error does not come back with the next
    // choice.
    Prefs::SetInt("My_Option", -1);
    option(1).isOn = true;
    EXPECT_EQ(Prefs::GetInt("My_Option"), 1);
    EXPECT_TRUE(script->Toggle_Selected);
}

TEST_F(ToggleHandling_ScriptTest, OkClosesThePanel) {
    // Called as an op and not through the button, so neither a name nor a choice is needed.
    ASSERT_TRUE(CallOp(*script, "Ok_Function"));
    EXPECT_FALSE(script->gameObject().activeSelf());
}
