/*
 * Tests the rules that decide when the gun fires and what the HUD shows, on a player scene that
 * SetUp starts and checks for an active gun. The tests act through named operations sent with
 * CallOp to the jumping and input objects, through flags set on ui, and through Target, which puts
 * something under the crosshair. After some frames or seconds they read the outcome from the gun's
 * shot counter, the crosshair, the reticle, the HUD objects and the static Constants.
 */
#include <gtest/gtest.h>

#include "PlayerControlsFixture.h"
#include "platform/kits/fps/NpcAi.h"
#include "platform/kits/rocket/RocketLauncher.h"

class WeaponRulesTest : public PlayerControlsFixture {
protected:
    void SetUp() override {
        PlayerControlsFixture::SetUp();
        StartScene();
        ASSERT_NE(Gun(), nullptr);
        ASSERT_TRUE(Gun()->gameObject().activeInHierarchy());
    }
    bool CrossHairRed() const { return crossHair->color == Color::red(); }
    bool RocketButtonShown() const { return ui->fireButtonRocketLauncher->activeSelf(); }
};

TEST_F(WeaponRulesTest, TheAimTestReactsToEnemyTagsOnly) {
    struct Case {
        const char* name;
        const char* tag;  // of what is under the crosshair; null: nothing
        const char* root = "Enemy";
        bool launcher = false;
        bool sniperChild = false;
        bool firing = false, red = false, rocketButton = false, kitStepsRan = true;
    };
    // A hit needs both the tag and the root: an Untagged wall under Enemy and a Head under
    // Companion leave firing, red and the button off. A RocketLauncher as weapon shows the rocket
    // button instead of a red crosshair, and the kit's step does not run, so the crosshair stays
    // disabled. A child named Sniper also shows the button, with nothing aimed at.
    const Case cases[] = {
        {"flesh", "flesh", "Enemy", false, false, true, true, false},
        {"Flesh", "Flesh", "Enemy", false, false, true, true, false},
        {"Head", "Head", "Enemy", false, false, true, true, false},
        {"Metal", "Metal", "Enemy", false, false, true, true, false},
        {"a wall", "Untagged"},
        {"nothing", nullptr},
        {"a companion's head", "Head", "Companion"},
        {"enemy, rocket launcher", "Flesh", "Enemy", true, false, false, false, true, false},
        {"nothing, sniper child", nullptr, "Enemy", false, true, false, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GameObject* root = Make(c.root);
        GameObject* target = c.tag ? Target(c.tag, &root->transform()) : nullptr;
        GameObject* launcher = nullptr;
        if (c.launcher) {
            launcher = Make("Launcher");
            Gun()->weapon = launcher->AddComponent<RocketLauncher>();
        }
        GameObject* sniper = c.sniperChild ? Make("Sniper", &Gun()->transform()) : nullptr;
        crossHair->color = Color::white();
        crossHair->enabled = false;  // the kit's own step turns it back on (not zoomed)
        reticle->isFiring = false;
        StepFrames(1);
        EXPECT_EQ(reticle->isFiring, c.firing);
        EXPECT_EQ(CrossHairRed(), c.red);
        EXPECT_EQ(RocketButtonShown(), c.rocketButton);
        EXPECT_EQ(static_cast<bool>(crossHair->enabled), c.kitStepsRan);
        EXPECT_EQ(Gun()->shotsFired, 0) << "auto-shoot is off";
        // Cleared before the launcher is destroyed, so that the gun does not enter the next case
        // still holding it.
        Gun()->weapon = nullptr;
        // Destroying the root takes the parented target with it.
        for (GameObject* made : {root, launcher, sniper})
            if (made) Object::DestroyImmediate(made);
        (void)target;
    }
}

TEST_F(WeaponRulesTest, HeldFireNeedsAutoFireOffAndAutoShootNeedsAnEnemy) {
    struct Case {
        const char* name;
        bool autoFire, fireHeld, autoShoot, enemy;
        bool fires;
    };
    const Case cases[] = {
        {"held fire", false, true, false, false, true},
        {"held fire with AutoFire on", true, true, false, true, false},
        {"auto-shoot at an enemy", true, false, true, true, true},
        {"auto-shoot, nobody there", false, false, true, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CallOp(*jumping, c.autoFire ? "EnableAutoFire" : "DisableAutoFire");
        CallOp(*jumping, "AllowFire", {c.fireHeld});
        ui->autoShoot = c.autoShoot;
        GameObject* enemy = c.enemy ? Target("Flesh") : nullptr;
        // The counter runs on across the cases, so only its growth during this half second counts.
        const int before = Gun()->shotsFired;
        StepSeconds(0.5f);
        EXPECT_EQ(Gun()->shotsFired > before, c.fires);
        // Lets go of fire, so that a held button does not leak into the next case.
        CallOp(*jumping, "DontAllowFire", {false});
        if (enemy) Object::DestroyImmediate(enemy);
    }
}

TEST_F(WeaponRulesTest, EveryShotTellsTheWalkersAndOnlyHeldFireSendsTheNpcHunting) {
    GameObject* npcObject = Make("Npc");
    npcObject->transform().SetPosition({300, 0, 0});  // far out of its sight
    auto* npc = npcObject->AddComponent<NpcAi>();
    Target("Flesh");
    StepFrames(1);
    ASSERT_EQ(NpcAi::instance, npc);

    ui->autoShoot = true;
    StepSeconds(0.5f);
    EXPECT_GT(Gun()->shotsFired, 1);
    EXPECT_TRUE(Constants::fired);
    EXPECT_FALSE(npc->huntPlayer);

    // Auto-shoot goes off first, so the hunt that follows can come only from held fire; huntPlayer
    // was still false after the auto-shots above.
    ui->autoShoot = false;
    CallOp(*jumping, "AllowFire", {true});
    StepSeconds(0.5f);
    EXPECT_TRUE(npc->huntPlayer);
    EXPECT_FALSE(npc->walkOnPatrol);
}

TEST_F(WeaponRulesTest, AReloadHidesTheScopeAndMarksTheHudWhileItRuns) {
    // Switched on by hand, so that finding them off later proves that the reload hid them.
    ui->zoomSlider->SetActive(true);
    ui->zoomImage->SetActive(true);
    ui->reloadImage->gameObject().SetActive(true);
    Gun()->bulletsLeft = 0;
    Gun()->Reload();
    StepFrames(1);
    EXPECT_FALSE(ui->zoomSlider->activeSelf());
    EXPECT_FALSE(ui->zoomImage->activeSelf());
    EXPECT_TRUE(ui->isReloading);
    StepSeconds(Gun()->reloadTime + 0.1f);
    EXPECT_FALSE(ui->isReloading);
    EXPECT_FALSE(ui->reloadImage->gameObject().activeSelf());
    EXPECT_EQ(Gun()->bulletsLeft, Gun()->bulletsPerClip);
}

TEST_F(WeaponRulesTest, ZoomingShowsTheSliderAndLeavingTheZoomHidesIt) {
    CallOp(*input, "Zoom", {true});
    ExpectError("zoom gun on");
    StepFrames(2);
    ASSERT_TRUE(player->zoomed);
    EXPECT_TRUE(ui->zoomSlider->activeSelf());
    EXPECT_TRUE(player->zoomImage->activeSelf());
    CallOp(*input, "myzoom", {true});
    ExpectError("gun zoomout");
    StepFrames(2);
    EXPECT_FALSE(player->zoomed);
    EXPECT_FALSE(ui->zoomSlider->activeSelf());
}
