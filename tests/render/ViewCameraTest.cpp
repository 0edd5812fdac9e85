// The camera the 3D view looks through, on the real walker level of chapter 6: the player's
// view, then the final shot's projectile camera while it flies, then the victory view.
#include "render/ViewCamera.h"

#include <gtest/gtest.h>

#include "EngineFixture.h"
#include "mission/BulletCam.h"
#include "mission/BulletMover.h"
#include "mission/EnemyAi.h"
#include "platform/core/GameObject.h"
#include "platform/core/SceneManager.h"
#include "platform/media/Camera.h"
#include "platform/prefs/Prefs.h"
#include "scenes/GameplayScene.h"
#include "scenes/LevelData.h"
#include "state/Constants.h"

namespace {

class ViewCameraTest : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        Constants::Reset();
        engine().Scenes().AddToBuild("GamePlay",
                                     [](Scene& s) { BuildGameplayScene(s, "GamePlay"); });
        engine().Scenes().AddToBuild("MainMenu", [](Scene&) {});
        // The level handler reports the map and level it places the player for.
        ExpectError("SelectedMap: ");
        ExpectError("LevelSelected: ");
        Prefs::SetInt("Selected_Map", 5);
        Constants::levelSelected = 0;
        SceneManager::LoadScene("GamePlay");
        StepSeconds(1.2f);  // past the cover handler's wait
    }
    void TearDown() override {
        EngineFixture::TearDown();
        Constants::Reset();
    }
    static Camera* ProjectileCamera(BulletMover& projectile) {
        Transform* eye = projectile.transform().Find("Camera");
        return eye ? eye->GetComponent<Camera>().Get() : nullptr;
    }
};

TEST_F(ViewCameraTest, TheViewFollowsTheFinalShotAndThenShowsTheVictory) {
    const auto file = LoadLevelData(LevelDataPath("GamePlay"));
    ASSERT_TRUE(file);
    const int target = file->Group(5)->levels.at(0).killTarget;
    ViewCamera view;
    ASSERT_TRUE(Camera::main());
    EXPECT_EQ(ViewCamera::Choose(), Camera::main()) << "the idle projectile's camera is hidden";

    // The last walker standing, hit by the final shot.
    while (Constants::killCounter < target - 1) {
        auto walkers = Object::FindObjectsOfType<EnemyAi>();
        ASSERT_FALSE(walkers.empty());
        walkers.front()->Die();
        StepFrames(2);
    }
    auto walkers = Object::FindObjectsOfType<EnemyAi>();
    ASSERT_FALSE(walkers.empty());
    auto projectile = Object::FindObjectOfType<BulletMover>();
    ASSERT_TRUE(projectile);
    const Vector3 walker = walkers.front()->transform().position();
    walkers.front()->enabled = false;
    // The player zoomed for the shot: the scope belongs to the player's view only.
    Camera::main()->fieldOfView = 20;
    BulletCam::Launch(*projectile, walker + Vector3(0, 1.2f, -20), walker + Vector3(0, 1.2f, 0));
    StepFrames(1);
    Camera* flying = ProjectileCamera(*projectile);
    ASSERT_TRUE(flying);
    EXPECT_EQ(ViewCamera::Choose(), flying);
    EXPECT_FALSE(view.Zoomed(ViewCamera::Choose()));

    ASSERT_TRUE(StepUntil([&] { return Constants::killCounter == target; }, 10));
    ASSERT_TRUE(StepUntil([] { return static_cast<bool>(GameObject::Find("VictoryCamera")); }, 5));
    StepSeconds(2.5f);  // the projectile is gone
    EXPECT_FALSE(projectile);
    Camera* chosen = ViewCamera::Choose();
    ASSERT_TRUE(chosen);
    EXPECT_EQ(chosen->gameObject().name(), "VictoryCamera");
}

}  // namespace
