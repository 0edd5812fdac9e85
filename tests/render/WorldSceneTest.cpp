// The people of the real gameplay scenes as the 3D view poses them, without a GL context:
// every figure's head is drawn on its head collider, a standing figure is taller than wide
// with its head on top, and a killed soldier falls and ends lying on the ground.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "EngineFixture.h"
#include "platform/core/GameObject.h"
#include "platform/core/SceneManager.h"
#include "platform/kits/tactical/SoldierAnimation.h"
#include "platform/kits/tactical/SoldierHealth.h"
#include "platform/media/Camera.h"
#include "platform/media/Renderer.h"
#include "platform/prefs/Prefs.h"
#include "render/HumanoidFigure.h"
#include "render/MaterialStyle.h"
#include "render/ScenePalette.h"
#include "render/WorldScene.h"
#include "scenes/GameScenes.h"
#include "state/Constants.h"

namespace {

// The box encloses part centres, not their surfaces. It starts inverted, with min above max, so
// the first part replaces both corners; a figure that drew no parts would leave it inverted.
struct Bounds {
    Vector3 min{1e9f, 1e9f, 1e9f}, max{-1e9f, -1e9f, -1e9f};
    Vector3 top;  // the highest part's centre
};

// Where the parts of a drawn figure are: their centres, and which is highest.
Bounds PartsOf(const PersonPose& pose, const PersonLook& look) {
    // Only the opaque pass is asked for and read back. A part's centre is the translation of its
    // column-major model matrix, elements 12 to 14.
    DrawList list;
    HumanoidFigure::Draw(pose, look, WorldPass::Opaque, list);
    Bounds b;
    for (size_t m = 0; m < DrawList::kMeshes; ++m) {
        for (const WorldInstance& part : list.Of(WorldPass::Opaque, static_cast<WorldMesh>(m))) {
            const Vector3 c{part.model[12], part.model[13], part.model[14]};
            b.min = Vector3::Min(b.min, c);
            // This comparison must come before max is raised: b.max.y still holds the height of
            // the parts seen so far. After the update c.y could not exceed it and top would stay
            // at its initial value. On a tie the earlier part is kept.
            if (c.y > b.max.y) b.top = c;
            b.max = Vector3::Max(b.max, c);
        }
    }
    return b;
}

// Play loads a scene and lets it settle, and Watch advances it while the shared WorldScene looks
// on. The tests then read the people or the draw list from that same object.
class WorldSceneTest : public EngineFixture {
protected:
    // The expected log lines are announced and the scenes registered before the load, and the map
    // and level choice is stored first too, so the scene starts on the requested map at its first
    // level, index 0.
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
    // Observing after every single frame, and not once at the end, lets the world see a pose
    // progress, such as a fall. At the 60 frames a second these tests count on, 150 frames are 2.5
    // seconds.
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

// The scene and map numbers have to belong together, since each scene serves its own maps.
TEST_F(WorldSceneTest, EveryGameplaySceneDrawsItsPeopleWithHeadsOnTheirHeadColliders) {
    const SceneCase cases[] = {{"DustEnvironment", 0},
                               {"DockYard", 1},
                               {"Dust2", 3},
                               {"GamePlay", 5},
                               {"Endless_Mode", 7}};
    for (const SceneCase& c : cases) {
        SCOPED_TRACE(c.scene);
        // One WorldScene watches all five scenes in turn, so what it gathered in the previous one
        // is dropped before the next load.
        world.Reset();
        Play(c.scene, c.map);
        const ScenePalette palette = ScenePalette::For(c.scene);
        // Counts the people really checked. Without it, a scene with nobody in it would pass
        // because the loop body never ran.
        int withHeads = 0;
        for (const WorldScene::Person& p : world.People()) {
            // The head is optional, and a death value of 0 or more marks someone falling or
            // fallen. Neither can be held to the rules for a living figure.
            if (!p.pose.head || p.pose.death >= 0) continue;
            ++withHeads;
            EXPECT_LT((HumanoidFigure::HeadCentre(p.pose) - *p.pose.head).magnitude(), 0.01f);
            // Crouching people are held only to the head position above; the proportions below
            // apply to upright ones.
            if (p.pose.crouch > 0) continue;
            // Standing: taller than wide, the head the highest part, over the feet.
            const Bounds b = PartsOf(p.pose, palette.enemy);
            // The larger of the two horizontal extents, so an arm or weapon stretched along either
            // axis counts against the height.
            const float width = std::max(b.max.x - b.min.x, b.max.z - b.min.z);
            EXPECT_GT(b.max.y - b.min.y, width);
            // The highest part may be centred a little off the head itself, hence a wider
            // tolerance than the 0.01 used above.
            EXPECT_LT((b.top - *p.pose.head).magnitude(), 0.15f) << "the top part is the head";
            EXPECT_GT(b.top.y - p.pose.feet.y, 1.4f);
        }
        EXPECT_GT(withHeads, 0) << "nobody to draw";
    }
}

TEST_F(WorldSceneTest, AKilledSoldierFallsAndLiesOnTheGround) {
    Play("DustEnvironment", 0);
    Ref<SoldierHealth> victim;
    // There is no break, so the last living enemy soldier found becomes the victim. Companions and
    // the already dead are passed over.
    for (const auto& health : Object::FindObjectsOfType<SoldierHealth>())
        if (!health->isCompanion && !health->IsDead()) victim = health;
    ASSERT_TRUE(victim);
    const auto pose0 = victim->GetComponent<SoldierAnimation>();
    ASSERT_TRUE(pose0 && pose0->myAIBodyTransform);
    // The world lists people by the instance id of their body object. Keeping the id lets the test
    // find this same figure again among the others after each wait.
    const uint64_t id = pose0->myAIBodyTransform->gameObject().GetInstanceID();
    victim->Damage(10000, false);
    // Looks the victim up afresh on every call and returns a copy, so a result never outlives the
    // list it came from. It is empty once the world no longer lists the body.
    auto pose = [&]() -> std::optional<PersonPose> {
        for (const WorldScene::Person& p : world.People())
            if (p.id == id) return p.pose;
        return std::nullopt;
    };
    // Death runs from 0 at the start of the fall to 1 at its end, so this early sample must lie
    // strictly between them.
    Watch(12);  // 0.2 s: on the way down
    ASSERT_TRUE(pose());
    const float falling = pose()->death;
    EXPECT_GT(falling, 0);
    EXPECT_LT(falling, 1);
    // With the 12 frames before, 72 have passed, or 1.2 seconds: long enough for the fall to end,
    // while the body must still be listed.
    Watch(60);
    ASSERT_TRUE(pose()) << "the body stays until the kit removes it";
    EXPECT_EQ(pose()->death, 1);
    // A fallen body has no head position from a collider, so the next check relies on where the
    // figure itself places the head: under 0.5 above the feet, against more than 1.4 for a
    // standing figure's top part.
    EXPECT_FALSE(pose()->head.has_value());
    EXPECT_LT(HumanoidFigure::HeadCentre(*pose()).y - pose()->feet.y, 0.5f) << "lying down";
}

TEST_F(WorldSceneTest, TheDocksCranesAreLatticeTowersWithJibsOverTheirClearDecks) {
    Play("DockYard", 1);
    ASSERT_TRUE(Camera::main());
    DrawList list;
    world.Collect(*Camera::main(), ScenePalette::For("DockYard"), list);
    for (const char* name : {"CraneW", "CraneE"}) {
        SCOPED_TRACE(name);
        const Ref<GameObject> crane = GameObject::Find(name);
        ASSERT_TRUE(crane);
        const Transform& block = crane->transform();
        const Ref<Renderer> renderer = crane->GetComponent<Renderer>();
        ASSERT_TRUE(renderer && !renderer->materials.empty());
        // The draw list does not say which object a part came from, so the crane's parts are
        // picked out by the paint of its first material.
        const Color paint = MaterialStyle::ColorOf(renderer->materials[0].get());
        const Vector3 centre = block.position(), size = block.lossyScale();
        // The crane's object is a box centred on its position, so its top is half a height up: a
        // centre at 5 with a height of 10 puts the deck at 10.
        const float deck = centre.y + size.y / 2;
        auto painted = [&](const WorldInstance& part) {
            return std::fabs(part.color[0] - paint.r) < 1e-3f &&
                   std::fabs(part.color[1] - paint.g) < 1e-3f &&
                   std::fabs(part.color[2] - paint.b) < 1e-3f;
        };
        int parts = 0;
        bool jib = false;
        for (size_t p = 0; p < DrawList::kPasses; ++p)
            for (size_t m = 0; m < DrawList::kMeshes; ++m)
                for (const WorldInstance& part :
                     list.Of(static_cast<WorldPass>(p), static_cast<WorldMesh>(m))) {
                    if (!painted(part)) continue;
                    ++parts;
                    const Vector3 at{part.model[12], part.model[13], part.model[14]};
                    // The lengths of the matrix's three axis columns give the part's scale however
                    // it is turned.
                    const Vector3 scale{
                        Vector3(part.model[0], part.model[1], part.model[2]).magnitude(),
                        Vector3(part.model[4], part.model[5], part.model[6]).magnitude(),
                        Vector3(part.model[8], part.model[9], part.model[10]).magnitude()};
                    // A part fails only if it fills more than 80% of the box on all three axes at
                    // once. A long thin beam exceeds that on one axis and passes.
                    EXPECT_FALSE(scale.x > size.x * 0.8f && scale.y > size.y * 0.8f &&
                                 scale.z > size.z * 0.8f)
                        << "a solid block, not a lattice";
                    // Horizontal distance from the crane's middle; height is judged separately.
                    // One part more than 10 out and over 1 above the deck is enough to prove a
                    // jib.
                    const float out = Vector3(at.x - centre.x, 0, at.z - centre.z).magnitude();
                    if (out > 10 && at.y > deck + 1) jib = true;
                    // Where people stand on the deck nothing of the crane is in the way.
                    const Vector3 local = at - centre;
                    // The kept-clear space is the deck less a 0.5 margin at its edges, from 0.3 to
                    // 2.2 above it. Part centres are tested, so low deck plating and beams
                    // overhead are allowed.
                    EXPECT_FALSE(std::fabs(local.x) < size.x / 2 - 0.5f &&
                                 std::fabs(local.z) < size.z / 2 - 0.5f && at.y > deck + 0.3f &&
                                 at.y < deck + 2.2f)
                        << "a part at " << at.x << ", " << at.y << ", " << at.z;
                }
        EXPECT_GT(parts, 0) << "the crane is not drawn in its paint";
        EXPECT_TRUE(jib) << "no jib reaching out over the quay";
    }
}

}  // namespace
