/*
 * Feeds raw input to the player's input component (virtual axes, keys, direction pad) and checks
 * the fields it derives from them. Raw input is always written before the frame is stepped,
 * because the derived fields are read only after a frame has run. The acceleration and rocket
 * tests call the operation directly instead and step no frame.
 */
#include <gtest/gtest.h>

#include "PlayerControlsFixture.h"
#include "platform/kits/rocket/RocketLauncher.h"

class InputControlTest : public PlayerControlsFixture {
protected:
    void SetUp() override {
        PlayerControlsFixture::SetUp();
        StartScene();
    }
    void Joystick(Vector2 move) {
        Input::SetVirtualAxis("Horizontal", move.x);
        Input::SetVirtualAxis("Vertical", move.y);
    }
};

TEST_F(InputControlTest, JoystickDeflectionsPassTheRadialDeadZone) {
    struct Case {
        Vector2 deflection;
        float length;  // of moveInput after the dead zone
    };
    // Deflections up to 0.15 count as none, and the rest is stretched so that a full push still
    // gives 1. For (0.3, 0.4) the length is 0.5, so 0.35 / 0.85 gives about 0.412.
    const Case cases[] = {
        {{0.1f, 0}, 0},
        {{0.15f, 0}, 0},
        {{0.3f, 0.4f}, (0.5f - 0.15f) / 0.85f},  // length 0.5, diagonal
        {{0, -1}, 1},
        {{1, 0}, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.deflection.x << ", " << c.deflection.y);
        Joystick(c.deflection);
        StepFrames(1);
        EXPECT_NEAR(input->moveInput.magnitude(), c.length, 1e-4f);
        if (c.length > 0) {
            // The direction is kept.
            EXPECT_NEAR(input->moveInput.x * c.deflection.y, input->moveInput.y * c.deflection.x,
                        1e-4f);
            EXPECT_NEAR(input->moveX, input->moveInput.x, 1e-4f);
            EXPECT_NEAR(input->moveY, input->moveInput.y, 1e-4f);
        }
    }
}

TEST_F(InputControlTest, MovementButtonsCancelEachOtherAndAddToTheJoystick) {
    struct Case {
        std::vector<const char*> keys;
        float joystickX;
        float moveXButton, moveYButton, moveX;
    };
    // Key and stick add up before the clamp: "a" with the stick at 0.6 gives -1 + 0.529 = -0.471,
    // while "d" would give 1.529 and is held at 1.
    const Case cases[] = {
        {{"a", "d"}, 0, 0, 0, 0},
        {{"w", "s"}, 0, 0, 0, 0},
        {{"d"}, 0, 1, 0, 1},
        {{"w"}, 0, 0, 1, 0},
        {{"a"}, 0.6f, -1, 0, -1 + (0.6f - 0.15f) / 0.85f},
        {{"d"}, 0.6f, 1, 0, 1},  // clamped
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.keys.size() << " keys, joystick " << c.joystickX);
        for (const char* key : c.keys) Input::Source().KeyDown(key);
        Joystick({c.joystickX, 0});
        StepFrames(1);
        EXPECT_EQ(input->moveXButton, c.moveXButton);
        EXPECT_EQ(input->moveYButton, c.moveYButton);
        EXPECT_NEAR(input->moveX, c.moveX, 1e-4f);
        // Held keys and the stick would leak into the next case, so both are let go and one frame
        // runs with neutral input.
        Input::Source().ReleaseAll();
        Joystick({});
        StepFrames(1);
    }
}

TEST_F(InputControlTest, AccelerateInputGrowsWithTheSquareOfTheDeflection) {
    // The expected squares hold for a smoothed frame time of 1/60 s, so another frame time ends
    // the test here.
    ASSERT_NEAR(Time::smoothDeltaTime(), 1.0f / 60, 1e-6f);
    // The sign survives the squaring: -0.5 gives -0.25.
    const std::pair<float, float> cases[] = {{1, 1}, {-0.5f, -0.25f}, {0.5f, 0.25f}, {0, 0}};
    for (const auto& [x, expected] : cases) EXPECT_NEAR(input->AccelerateInput(x), expected, 1e-5f);
}

TEST_F(InputControlTest, TheDirectionPadPressesOnlyInTheFirstFrameOfADirection) {
    Input::Source().SetAxis("Xbox Dpad X", 1);
    StepFrames(1);
    EXPECT_TRUE(input->xboxDpadRightHold);
    EXPECT_TRUE(input->xboxDpadRightPress);
    StepFrames(1);
    EXPECT_TRUE(input->xboxDpadRightHold);
    EXPECT_FALSE(input->xboxDpadRightPress);
    // Swinging straight from right to left, with no centred frame between, still counts as a new
    // press.
    Input::Source().SetAxis("Xbox Dpad X", -1);
    StepFrames(1);
    EXPECT_FALSE(input->xboxDpadRightHold);
    EXPECT_TRUE(input->xboxDpadLeftHold);
    EXPECT_TRUE(input->xboxDpadLeftPress);
    Input::Source().SetAxis("Xbox Dpad X", 0);
    StepFrames(1);
    EXPECT_FALSE(input->xboxDpadLeftHold);
    EXPECT_FALSE(input->xboxDpadLeftPress);
    EXPECT_FALSE(input->xbdpLstate);
}

TEST_F(InputControlTest, RocketFireSpendsOneRocketAndNeedsOne) {
    auto* launcher = Make("Launcher")->AddComponent<RocketLauncher>();
    input->weapon = launcher;
    Constants::rocketfire = 0;
    CallOp(*input, "RocketFire");
    EXPECT_EQ(launcher->rocketsLaunched, 0);
    EXPECT_EQ(Constants::rocketfire, 0);
    Constants::rocketfire = 1;
    CallOp(*input, "RocketFire");
    EXPECT_EQ(launcher->rocketsLaunched, 1);
    EXPECT_EQ(Constants::rocketfire, 0);
}
