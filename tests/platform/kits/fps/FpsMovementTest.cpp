/*
 * Walks, jumps and crouches a player on a flat floor and checks where it ends up. Tests write the
 * fields of the input component, step frames so that the movement reads them, and then look at the
 * transform or the movement's state. The heading comes from the camera object, so a test that
 * needs a direction turns rig.view and not the player.
 */
#include "FpsKitTest.h"

class FpsMovementTest : public FpsKitTest {
protected:
    void SetUp() override {
        FpsKitTest::SetUp();
        Ground();
    }
};

TEST_F(FpsMovementTest, APlayerInTheAirFallsAndStaysOnTheGround) {
    PlayerRig rig = MakePlayer({0, 3, 0});
    StepFrames(1);
    EXPECT_FALSE(rig.movement->grounded);
    StepSeconds(2);
    EXPECT_TRUE(rig.movement->grounded);
    EXPECT_NEAR(rig.object->transform().position().y, 0, 1e-4f);
    // Another second on the floor shows that the player neither sinks nor drifts upwards.
    StepSeconds(1);
    EXPECT_NEAR(rig.object->transform().position().y, 0, 1e-4f);
    EXPECT_NEAR(rig.view->transform().position().y, 1.8f, 1e-4f) << "the camera at the eyes";
}

TEST_F(FpsMovementTest, TheWalkGoesAlongTheViewAtTheSpeedOfTheState) {
    struct Case {
        const char* name;
        // The sprint, crouch and zoom values are held inputs, while canRun is a permission set on
        // the movement itself.
        bool sprintHold, crouch, canRun, zoomed;
        float speed;
    };
    const std::vector<Case> cases = {
        {"walk", false, false, true, false, 4},
        {"sprint", true, false, true, false, 7},
        {"sprint not allowed", true, false, false, false, 4},
        {"sprint blocked by the scope", true, false, true, true, 4},
        {"crouched", true, true, true, false, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PlayerRig rig = MakePlayer({0, 0, 0});
        // A yaw of 90 degrees turns the view to +x, so the x distance covered in one second equals
        // the speed.
        rig.view->transform().SetRotation(Quaternion::Euler(0, 90, 0));  // looking along +x
        rig.input->sprintHold = c.sprintHold;
        rig.input->crouchHold = c.crouch;
        rig.input->zoomHold = c.zoomed;
        rig.movement->canRun = c.canRun;
        // Lets the held states take effect before the start is measured, so the distance holds
        // only walking.
        StepFrames(1);
        const Vector3 start = rig.object->transform().position();
        rig.input->moveY = 1;
        StepSeconds(1);
        const Vector3 moved = rig.object->transform().position() - start;
        EXPECT_NEAR(moved.x, c.speed, 0.1f);
        EXPECT_NEAR(moved.z, 0, 1e-3f);
        // Removed at once, so the next round does not meet a second player or main camera. The
        // camera is an object of its own and needs its own call.
        Object::DestroyImmediate(rig.object);
        Object::DestroyImmediate(rig.view);
    }
}

TEST_F(FpsMovementTest, AWallStopsTheWalkAndItSlidesAlongIt) {
    PlayerRig rig = MakePlayer({0, 0, 0});
    Box("Wall", {0, 1, 3}, {20, 2, 1});
    rig.view->transform().SetRotation(Quaternion::Euler(0, 45, 0));
    rig.input->moveY = 1;
    StepSeconds(2);
    const Vector3 at = rig.object->transform().position();
    // The wall's face is at z = 3 - 0.5 = 2.5, and the player's centre has to stay its radius away
    // from it.
    EXPECT_LE(at.z, 2.5f - rig.movement->radius + 0.05f);
    // At 45 degrees a walk at 4 covers about 2.8 a second along x, so two seconds leave plenty of
    // room over 2.
    EXPECT_GT(at.x, 2) << "the push along the wall goes on";
}

TEST_F(FpsMovementTest, AJumpNeedsTheGroundAndTheGamesPermission) {
    for (bool allowed : {true, false}) {
        SCOPED_TRACE(allowed);
        PlayerRig rig = MakePlayer({0, 0, 0});
        int asked = 0;
        rig.movement->onJumpAllowed = [&](FpsMovement&) {
            ++asked;
            return allowed;
        };
        StepFrames(1);
        rig.input->jumpPress = true;
        StepFrames(1);
        rig.input->jumpPress = false;
        float highest = 0;
        // The peak is collected over many frames, since a single reading could miss it. By the end
        // the player must have landed again.
        for (int i = 0; i < 90; ++i) {
            StepFrames(1);
            highest = std::max(highest, rig.object->transform().position().y);
        }
        // The press lasts one frame, so the permission is asked once whichever answer it gives.
        EXPECT_EQ(asked, 1);
        if (allowed)
            EXPECT_GT(highest, 1.0f);
        else
            EXPECT_NEAR(highest, 0, 1e-4f);
        EXPECT_TRUE(rig.movement->grounded);
        Object::DestroyImmediate(rig.object);
        Object::DestroyImmediate(rig.view);
    }
}

TEST_F(FpsMovementTest, CrouchingLowersTheColliderAndStandingNeedsHeadroom) {
    PlayerRig rig = MakePlayer({0, 0, 0});
    auto capsule = rig.object->GetComponent<CapsuleCollider>();
    rig.input->crouchHold = true;
    StepFrames(1);
    EXPECT_TRUE(rig.movement->crouched);
    EXPECT_FLOAT_EQ(capsule->height(), rig.movement->crouchHeight);
    // The underside is at 1.6 - 0.1 = 1.5, too low for the standing height.
    Box("Low ceiling", {0, 1.6f, 0}, {4, 0.2f, 4});
    rig.input->crouchHold = false;
    StepFrames(2);
    EXPECT_TRUE(rig.movement->crouched) << "no room to stand";
    // Removed at once, so the next frame finds the headroom free and the player rises without any
    // new input.
    Object::DestroyImmediate(GameObject::Find("Low ceiling").Get());
    StepFrames(1);
    EXPECT_FALSE(rig.movement->crouched);
    EXPECT_FLOAT_EQ(capsule->height(), rig.movement->standHeight);
}
