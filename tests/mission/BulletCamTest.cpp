/*
 * Plays the shot that can end a mission and checks when the slow projectile takes over from the
 * gun. BuildLevel stores a builder, Start plays it and waits for the gun, and the test then sets
 * the kill count and fires. With one kill missing and a walker in the line of fire, the projectile
 * does the killing; with two missing, or with a kit NPC as the target, it stays idle. The kill
 * counter in Constants is the state that links the shot, the projectile and the win.
 */
#include <gtest/gtest.h>

#include "MissionEnemiesFixture.h"
#include "mission/BulletMover.h"
#include "mission/DynamicReticle.h"
#include "mission/InputControl.h"
#include "mission/JumpingScript.h"
#include "platform/kits/fps/FpsCameraControl.h"
#include "platform/media/Camera.h"

// The final shot: a mission whose last enemy is a walker, played with the real weapon,
// hit step and projectile.
class BulletCamTest : public MissionEnemiesFixture {
protected:
    static constexpr int kTarget = 5;

    struct Case {
        const char* name;
        float walkerHeight;  // the eyes' ray (1.8 up) meets the body at 0.4, the head at -0.1
        int killsMissing;
        bool launches;
    };

    // The player's gun and the HUD its rules drive, a walker ahead and the projectile.
    void BuildLevel(float walkerHeight) {
        bloodSpawned = 0;
        // The walker's height is captured by value because the builder runs in Play, after
        // BuildLevel has returned.
        level = [this, walkerHeight] {
            MakeControls();
            MakeWaves();
            walker = MakeWalker({0, walkerHeight, 0}).root;
            MakeProjectile();
        };
    }
    void Start() {
        // The level has to be played before the mission counters are set and the gun is looked at,
        // since gun, walker and projectile are created by the builder.
        Play(0, 0);
        Mission(0, kTarget);
        StepSeconds(0.5f);  // the gun is out
        ASSERT_TRUE(gun->gameObject().activeInHierarchy());
    }

    FpsWeapon* gun = nullptr;
    Ref<GameObject> walker;
    BulletMover* projectile = nullptr;
    GameObject* projectileCamera = nullptr;
    Camera* mainCamera = nullptr;
    int bloodSpawned = 0;

private:
    void MakeControls() {
        fpsPlayer->AddComponent<InputControl>();
        GameObject* view = Make("Main Camera");
        view->SetTag("MainCamera");
        mainCamera = view->AddComponent<Camera>();
        view->AddComponent<FpsCameraControl>()->playerObj = fpsPlayer;
        GameObject* weapons = Make("Weapons", &fpsPlayer->transform());
        auto* guns = weapons->AddComponent<WeaponInventory>();
        for (int i = 0; i < 2; ++i)
            guns->weaponOrder.push_back(
                Make("Gun" + std::to_string(i), &weapons->transform())->AddComponent<FpsWeapon>());
        gun = guns->weaponOrder[1].Get();  // gun 0 selected: number 1
        Make("Controls")->AddComponent<JumpingScript>();
        GameObject* crosshair = Make("Reticle");
        RectTransformOf(*crosshair);
        crosshair->AddComponent<DynamicReticle>();
    }
    void MakeWaves() {
        auto* waves = Make("EnemiesHandler")->AddComponent<EnemiesHandler>();
        waves->enemiesModel = WalkerPrefab();
        waves->enemiesAlreadyCreated.assign(20, 99);  // no more walkers to spawn
        for (int i = 0; i < 20; ++i) waves->enemiesLevelPositions.push_back(Make("Spawns"));
    }
    void MakeProjectile() {
        GameObject* object = Make("BulletCam");
        // Parked high and far behind the walker at the origin, so the trigger touches nothing
        // before the launch.
        object->transform().SetPosition({0, 10, -40});
        auto* trigger = object->AddComponent<SphereCollider>();
        trigger->SetRadius(0.05f);
        trigger->isTrigger = true;
        object->AddComponent<Rigidbody>()->isKinematic = true;
        projectile = object->AddComponent<BulletMover>();
        projectile->blood = Prefab{"Blood", [this](GameObject&) { ++bloodSpawned; }};
        Make("Bullet", &object->transform());
        projectileCamera = Make("Camera", &object->transform());
        projectileCamera->AddComponent<Animator>()->AddBool("Finish");
        projectileCamera->AddComponent<Camera>();
        // Switched off at first, so finding it active after the shot shows that the launch turned
        // it on.
        projectileCamera->SetActive(false);
        Make("Laser", &object->transform());
    }
};

TEST_F(BulletCamTest, TheLastWalkerFallsToTheProjectileOnceAndTheMissionIsWon) {
    const Case cases[] = {
        {"body shot", 0.4f, 1, true},
        {"head shot", -0.1f, 1, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FreshRun();
        BuildLevel(c.walkerHeight);
        Start();
        // Five minus one gives 4 of 5 kills, so the next kill is the winning one.
        Mission(kTarget - c.killsMissing, kTarget);
        ASSERT_TRUE(gun->Fire());
        ASSERT_TRUE(projectile->fire) << "launched by the shot";
        EXPECT_TRUE(walker) << "the gun itself does not kill the last walker";
        EXPECT_TRUE(projectileCamera->activeSelf());
        // The projectile's camera has to rank above the player's by depth without replacing it as
        // the main camera.
        EXPECT_GT(projectileCamera->GetComponent<Camera>()->depth, mainCamera->depth);
        EXPECT_EQ(Camera::main(), mainCamera) << "the player's view stays the main camera";
        // Remembered right after the shot, to show half a second later that the walker has not
        // moved while the projectile is on its way.
        const Vector3 pinned = walker->transform().position();

        StepSeconds(0.5f);
        EXPECT_EQ(Time::timeScale(), 1) << "the slow motion is the projectile's own pace";
        EXPECT_EQ(walker->transform().position(), pinned) << "the walker waits for it";
        EXPECT_EQ(Constants::killCounter, kTarget - 1);

        // The Ref turns false once the walker is destroyed; the wait gives up after 5 seconds.
        ASSERT_TRUE(StepUntil([&] { return !walker; }, 5)) << "the projectile kills";
        EXPECT_EQ(Constants::killCounter, kTarget) << "counted once";
        EXPECT_TRUE(LogContains("Game Complete called"));
        EXPECT_EQ(bloodSpawned, 1);
        // Four more seconds give a second count the chance to show up, and the win dialogue the
        // time to open.
        StepSeconds(4);
        EXPECT_EQ(Constants::killCounter, kTarget);
        EXPECT_TRUE(ui->YouWonDialogue->activeSelf());
    }
}

TEST_F(BulletCamTest, OtherShotsLeaveTheProjectileIdle) {
    struct Other {
        const char* name;
        int killsMissing;
        bool npc;  // the target is a kit NPC instead of a walker
    };
    // The first case fires at 3 of 5 kills, the second at 4 of 5, so in the second it is the kind
    // of target that keeps the projectile idle.
    const Other cases[] = {
        {"a walker with two kills missing", 2, false},
        {"the last enemy is a kit NPC", 1, true},
    };
    for (const Other& c : cases) {
        SCOPED_TRACE(c.name);
        FreshRun();
        BuildLevel(c.npc ? -5.0f : 0.4f);  // a walker out of the line of fire for the NPC
        if (c.npc) {
            // The current builder is copied before level is replaced. Calling level from inside
            // the new lambda would make it call itself without end.
            const auto build = level;
            level = [this, build] {
                build();
                MakeNpc({0, 0, 0});
            };
        }
        Start();
        Mission(kTarget - c.killsMissing, kTarget);
        ASSERT_TRUE(gun->Fire());
        EXPECT_FALSE(projectile->fire);
        EXPECT_FALSE(projectileCamera->activeSelf());
        StepFrames(2);
        if (!c.npc) {
            EXPECT_FALSE(walker) << "an ordinary shot kills the walker";
            // Three kills plus this one make 4, still one short of the target.
            EXPECT_EQ(Constants::killCounter, kTarget - 1);
        }
    }
}
