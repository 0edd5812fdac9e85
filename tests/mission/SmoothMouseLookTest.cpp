/*
 * Checks how the look control turns the camera, clamps angles and places the player at the start.
 * Input comes through the virtual axis that the look joystick feeds, and the result is read from
 * the camera's transform after stepping frames. The last test loads a real scene, because the
 * control has to find that scene's LevelHandler.
 */
#include <gtest/gtest.h>

#include "PlayerControlsFixture.h"
#include "mission/LevelHandler.h"
#include "platform/core/SceneManager.h"

class SmoothMouseLookTest : public PlayerControlsFixture {};

TEST_F(SmoothMouseLookTest, TheLookJoystickTurnsTheCameraTwoDegreesAFrameExceptDuringPause) {
    StartScene();
    struct Case {
        float timeScale;
        float yawPerFrame;
    };
    // Half speed still turns 2 degrees a frame, so the turn does not scale with game time; only a
    // time scale of 0 stops it.
    for (const Case& c : {Case{1, 2}, Case{0, 0}, Case{0.5f, 2}}) {
        SCOPED_TRACE(c.timeScale);
        Time::SetTimeScale(c.timeScale);
        const float before = cameraObject->transform().localEulerAngles().y;
        Input::SetVirtualAxis("Mouse X", 1);
        StepFrames(5);
        Input::SetVirtualAxis("Mouse X", 0);
        // Euler angles wrap at 360, so a plain subtraction could be off by a whole turn.
        const float turned =
            Mathf::DeltaAngle(before, cameraObject->transform().localEulerAngles().y);
        EXPECT_NEAR(turned, 5 * c.yawPerFrame, 0.01f);
    }
}

TEST_F(SmoothMouseLookTest, ClampAngleKeepsTheSignOfTheTurnsLeftOver) {
    struct Case {
        float angle, lo, hi, expected;
    };
    // Whole turns go first, then the limits apply: -725 + 720 = -5 lies within -85 to 85, while
    // 100 is cut to 85.
    const Case cases[] = {
        {400, -360, 360, 40}, {-400, -360, 360, -40}, {100, -85, 85, 85}, {-725, -85, 85, -5}};
    for (const Case& c : cases)
        EXPECT_FLOAT_EQ(SmoothMouseLook::ClampAngle(c.angle, c.lo, c.hi), c.expected) << c.angle;
}

TEST_F(SmoothMouseLookTest, StartingPutsThePlayerOnTheStartPointOfThisScenesLevelHandler) {
    ExpectError("SelectedMap:");
    ExpectError("LevelSelected:");
    engine().Scenes().AddToBuild("DustEnvironment", [this](Scene&) {
        // Has to run first, as it creates the playerObject that the handler is given below.
        BuildScene();
        GameObject* start = Make("Start");
        start->transform().SetPosition({5, 0, 7});
        auto* handler = Make("LevelHandler")->AddComponent<LevelHandler>();
        // One start point and one enemy count are enough, since level 0 is selected.
        handler->playerPositions = {&start->transform()};
        handler->levelEnemies = {3};
        handler->playerRoot = playerObject;
        handler->mainPlayerRoot = playerObject;
    });
    Prefs::SetInt("Selected_Map", 0);
    SceneManager::LoadScene("DustEnvironment");
    StepFrames(1);
    // Once from the handler's own start, once from the look control's.
    EXPECT_EQ(CountLog("LevelSelected: 0"), 2);
    EXPECT_EQ(playerObject->transform().position().x, 5);
}
