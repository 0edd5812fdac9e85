// The people of the real gameplay scenes as the 3D view poses them, without a GL context:
// every figure's head is drawn on its head collider, a standing figure is taller than wide
// with its head on top, and a killed soldier falls and ends lying on the ground.
#include <gtest/gtest.h>

#include <algorithm>

#include "EngineFixture.h"
#include "platform/core/SceneManager.h"
#include "platform/kits/tactical/SoldierAnimation.h"
#include "platform/kits/tactical/SoldierHealth.h"
#include "platform/prefs/Prefs.h"
#include "render/HumanoidFigure.h"
#include "render/ScenePalette.h"
#include "render/WorldScene.h"
#include "scenes/GameScenes.h"
#include "state/Constants.h"

namespace {

struct Bounds {
    Vector3 min{1e9f, 1e9f, 1e9f}, max{-1e9f, -1e9f, -1e9f};
    Vector3 top;  // the highest part's centre
};

// Where the parts of a drawn figure are: their centres, and which is highest.
Bounds PartsOf(const PersonPose& pose, const PersonLook& look) {
    DrawList list;
    HumanoidFigure::Draw(pose, look, WorldPass::Opaque, list);
    Bounds b;
    for (size_t m = 0; m < DrawList::kMeshes; ++m) {
        for (const WorldInstance& part : list.Of(WorldPass::Opaque, static_cast<WorldMesh>(m))) {
            const Vector3 c{part.model[12], part.model[13], part.model[14]};
            b.min = Vector3::Min(b.min, c);
            if (c.y > b.max.y) b.top = c;
            b.max = Vector3::Max(b.max, c);
        }
    }
    return b;
}

class WorldSceneTest : public EngineFixture {
protected:
    void Play(const std::string& scene, int map) {
        for (const char* line : {"SelectedMap: ", "LevelSelected: ", "Rewarded_Called"})
            ExpectError(line);
        GameScenes::Register(engine());
        Prefs::SetInt("GDRPEnable", 1);
        Prefs::SetInt("Selected_Map", map);
        Constants::levelSelected = 0;
        SceneManager::LoadScene(scene);
        Watch(150);  // the first cover group is in place
    }
    void Watch(int frames) {
        for (int i = 0; i < frames; ++i) {
            StepFrames(1);
            world.Observe();
        }
    }
    WorldScene world;
};

struct SceneCase {
    const char* scene;
    int map;
};

TEST_F(WorldSceneTest, EveryGameplaySceneDrawsItsPeopleWithHeadsOnTheirHeadColliders) {
    const SceneCase cases[] = {{"DustEnvironment", 0},
                               {"DockYard", 1},
                               {"Dust2", 3},
                               {"GamePlay", 5},
                               {"Endless_Mode", 7}};
    for (const SceneCase& c : cases) {
        SCOPED_TRACE(c.scene);
        world.Reset();
        Play(c.scene, c.map);
        const ScenePalette palette = ScenePalette::For(c.scene);
        int withHeads = 0;
        for (const WorldScene::Person& p : world.People()) {
            if (!p.pose.head || p.pose.death >= 0) continue;
            ++withHeads;
            EXPECT_LT((HumanoidFigure::HeadCentre(p.pose) - *p.pose.head).magnitude(), 0.01f);
            if (p.pose.crouch > 0) continue;
            // Standing: taller than wide, the head the highest part, over the feet.
            const Bounds b = PartsOf(p.pose, palette.enemy);
            const float width = std::max(b.max.x - b.min.x, b.max.z - b.min.z);
            EXPECT_GT(b.max.y - b.min.y, width);
            EXPECT_LT((b.top - *p.pose.head).magnitude(), 0.15f) << "the top part is the head";
            EXPECT_GT(b.top.y - p.pose.feet.y, 1.4f);
        }
        EXPECT_GT(withHeads, 0) << "nobody to draw";
    }
}

TEST_F(WorldSceneTest, AKilledSoldierFallsAndLiesOnTheGround) {
    Play("DustEnvironment", 0);
    Ref<SoldierHealth> victim;
    for (const auto& health : Object::FindObjectsOfType<SoldierHealth>())
        if (!health->isCompanion && !health->IsDead()) victim = health;
    ASSERT_TRUE(victim);
    const auto pose0 = victim->GetComponent<SoldierAnimation>();
    ASSERT_TRUE(pose0 && pose0->myAIBodyTransform);
    const uint64_t id = pose0->myAIBodyTransform->gameObject().GetInstanceID();
    victim->Damage(10000, false);
    auto pose = [&]() -> std::optional<PersonPose> {
        for (const WorldScene::Person& p : world.People())
            if (p.id == id) return p.pose;
        return std::nullopt;
    };
    Watch(12);  // 0.2 s: on the way down
    ASSERT_TRUE(pose());
    const float falling = pose()->death;
    EXPECT_GT(falling, 0);
    EXPECT_LT(falling, 1);
    Watch(60);
    ASSERT_TRUE(pose()) << "the body stays until the kit removes it";
    EXPECT_EQ(pose()->death, 1);
    EXPECT_FALSE(pose()->head.has_value());
    EXPECT_LT(HumanoidFigure::HeadCentre(*pose()).y - pose()->feet.y, 0.5f) << "lying down";
}

}  // namespace
