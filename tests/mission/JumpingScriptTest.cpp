/*
 * Checks the HUD script that shows or hides buttons, stores the auto-fire choice and permits
 * jumping. The tests call its operations by name and compare the HUD objects, the saved
 * preferences and the player's height. The button counter and the jump need simulated time to
 * pass; the auto-fire switches take effect within the call.
 */
#include <gtest/gtest.h>

#include "PlayerControlsFixture.h"
#include "platform/ui/Selectable.h"

class JumpingScriptTest : public PlayerControlsFixture {
protected:
    void SetUp() override {
        PlayerControlsFixture::SetUp();
        StartScene();
    }
};

TEST_F(JumpingScriptTest, CheckCounterHidesThenShowsThenHidesTheAssaultRifleButton) {
    GameObject* button = ui->AssaultRifleButton.Get();
    ASSERT_TRUE(button->activeSelf());
    const bool expected[] = {false, true, false};
    for (int call = 0; call < 3; ++call) {
        SCOPED_TRACE(call);
        const bool before = button->activeSelf();
        CallOp(*jumping, "CheckCounter");
        // The two steps bracket the 0.75 s delay: nothing may change by 0.7 s, and button and
        // counter must both have changed by 0.8 s.
        StepSeconds(0.7f);
        EXPECT_EQ(button->activeSelf(), before) << "changed before 0.75 s";
        EXPECT_EQ(jumping->counter, call);
        StepSeconds(0.1f);
        EXPECT_EQ(button->activeSelf(), expected[call]);
        EXPECT_EQ(jumping->counter, call + 1);
        StepSeconds(0.2f);
    }
}

TEST_F(JumpingScriptTest, TheAutoFireSwitchesSaveTheChoiceAndLockTheFireButton) {
    const auto& fire = *jumping->Fire_Btn->GetComponent<Selectable>();
    CallOp(*jumping, "EnableAutoFire");
    EXPECT_EQ(Prefs::GetInt("AutoFire"), 1);
    EXPECT_FALSE(jumping->Enable_AutoFire_Btn->activeSelf());
    EXPECT_TRUE(jumping->Disable_AutoFire_Btn->activeSelf());
    EXPECT_FALSE(fire.interactable);
    CallOp(*jumping, "DisableAutoFire");
    EXPECT_EQ(Prefs::GetInt("AutoFire"), 0);
    EXPECT_TRUE(jumping->Enable_AutoFire_Btn->activeSelf());
    EXPECT_FALSE(jumping->Disable_AutoFire_Btn->activeSelf());
    EXPECT_TRUE(fire.interactable);
}

TEST_F(JumpingScriptTest, ThePlayerJumpsOnlyWhileTheHudAllowsIt) {
    for (bool allowed : {false, true}) {
        SCOPED_TRACE(allowed);
        CallOp(*jumping, "AllowJump", {allowed});
        ASSERT_TRUE(movement->grounded);
        Input::Source().Tap(KeyCode::Space);
        StepFrames(10);
        EXPECT_EQ(playerObject->transform().position().y > 0.1f, allowed);
        // Lets an allowed jump land, as each pass starts by requiring a grounded player.
        StepSeconds(2);
    }
}
