/*
 * Launches rockets in a small stepped scene and checks where they explode, what the blast reaches
 * and when the launcher's crosshair shows. The fixture hangs the launcher under the view of the
 * player's rig, so turning the view turns the shot. Tests hold the rocket through a Ref, which
 * turns false once the rocket is gone.
 */
#include <gmock/gmock.h>

#include "../fps/FpsKitTest.h"
#include "platform/kits/rocket/Rocket.h"
#include "platform/kits/rocket/RocketLauncher.h"

using ::testing::UnorderedElementsAre;

class RocketLauncherTest : public FpsKitTest {
protected:
    void SetUp() override {
        FpsKitTest::SetUp();
        Ground();
        rig = MakePlayer();
        GameObject* tube = Make("Launcher", &rig.view->transform());
        launcher = tube->AddComponent<RocketLauncher>();
        sight = Make("Rocket sight");
        launcher->crosshair = sight;
        StepFrames(1);
    }
    PlayerRig rig;
    RocketLauncher* launcher = nullptr;
    GameObject* sight = nullptr;
};

TEST_F(RocketLauncherTest, ARocketFliesToWhatItHitsAndExplodesThere) {
    // The near face lies at z 29.5. Measured along the ground, the NPC is 2.5 from its middle,
    // inside the blast radius of 4, while the crate is about 60 away.
    Box("Wall", {0, 1.8f, 30}, {6, 4, 1});
    NpcDamage* npc = MakeNpc({2, 0, 28});
    npc->ai->enabled = false;  // stays where the rocket lands
    npc->hitPoints = 1000;     // and lives through it
    Box("Crate far away", {0, 0.5f, -30}, {1, 1, 1});
    std::vector<std::string> reached;
    launcher->blastRadius = 4;
    launcher->onBlastReach = [&](RocketLauncher&, Collider& c, float, Vector3) {
        reached.push_back(c.gameObject().name());
    };
    Ref<Rocket> rocket = launcher->Launch();
    ASSERT_TRUE(rocket);
    StepSeconds(0.3f);
    EXPECT_TRUE(reached.empty()) << "still in flight";
    ASSERT_TRUE(StepUntil([&] { return !rocket; }, 2));
    // The order of reach is left open, but the list must match exactly: a collider reported twice
    // fails too.
    EXPECT_THAT(reached, UnorderedElementsAre("Wall", "Npc", "Ground"));
    EXPECT_LT(npc->hitPoints, 1000);
    EXPECT_FLOAT_EQ(rig.player->hitPoints, 100) << "far from the blast";
    EXPECT_EQ(launcher->rocketsLaunched, 1);
}

TEST_F(RocketLauncherTest, ARocketThatHitsNothingExplodesAtTheEndOfItsLife) {
    launcher->rocketLifetime = 0.5f;
    rig.view->transform().SetRotation(Quaternion::Euler(-30, 0, 0));  // up into the sky
    Ref<Rocket> rocket = launcher->Launch();
    StepSeconds(0.4f);
    EXPECT_TRUE(rocket);
    // Now 0.6 s in all, past the lifetime of 0.5 s.
    StepSeconds(0.2f);
    EXPECT_FALSE(rocket);
}

TEST_F(RocketLauncherTest, TheCrosshairDisplaySwitchesOffAndOn) {
    EXPECT_TRUE(sight->activeSelf());
    EXPECT_TRUE(CallOp(*launcher, "SetCrosshair", {false}));
    EXPECT_FALSE(sight->activeSelf());
    launcher->gameObject().SetActive(false);
    // A request made while the launcher is inactive is kept and takes effect on activation.
    launcher->SetCrosshair(true);
    EXPECT_FALSE(sight->activeSelf()) << "a put-away launcher shows no crosshair";
    launcher->gameObject().SetActive(true);
    EXPECT_TRUE(sight->activeSelf());
}
