/*
 * Sets off barrels, a mine and props in small scenes and checks what is reached, how hard and how
 * often. The barrel tests install onBlastReach before the blast, as the hook is told of each
 * collider while the explosion runs, and then compare the recorded list with the scene. A blast
 * takes effect inside the call that triggers it, while the object itself goes away when a frame is
 * stepped, so its later absence is checked through a Ref, which turns false.
 */
#include <gmock/gmock.h>

#include <algorithm>

#include "FpsKitTest.h"
#include "platform/kits/fps/BreakableObject.h"
#include "platform/kits/fps/ExplosiveObject.h"
#include "platform/kits/fps/FallingProp.h"
#include "platform/kits/fps/Mine.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"

using ::testing::UnorderedElementsAre;

class BlastTest : public FpsKitTest {
protected:
    ExplosiveObject* Barrel(Vector3 at, std::string name = "Barrel") {
        GameObject* barrel = Box(std::move(name), at, {1, 1, 1});
        return barrel->AddComponent<ExplosiveObject>();
    }
};

TEST_F(BlastTest, AnExplosionReachesTheCollidersWithinItsRadiusAndNoOthers) {
    ExplosiveObject* barrel = Barrel({0, 0.5f, 0});
    barrel->radius = 5;
    // Distances are to the nearest point of each collider, not to its centre.
    Box("Crate at 3", {3.5f, 0.5f, 0}, {1, 1, 1});
    Box("Wide wall, centre at 7", {0, 0.5f, 7}, {2, 1, 5});  // its face at 4.5
    // The near face is at 6.5 - 0.5 = 6, outside the radius of 5.
    Box("Crate at 6", {6.5f, 0.5f, 0}, {1, 1, 1});
    Box("Far crate", {0, 0.5f, -20}, {1, 1, 1});
    // The near face is only 1.5 away, so being a trigger is the one thing that keeps this box off
    // the list.
    GameObject* zone = Box("Trigger zone", {0, 0.5f, -2}, {1, 1, 1});
    zone->GetComponent<BoxCollider>()->isTrigger = true;
    std::vector<std::string> reached;
    std::vector<float> damages;
    barrel->onBlastReach = [&](ExplosiveObject&, Collider& c, float damage, Vector3) {
        reached.push_back(c.gameObject().name());
        damages.push_back(damage);
    };
    // A Ref and not a raw pointer, because the barrel is destroyed before the last check.
    Ref<GameObject> self = &barrel->gameObject();
    barrel->ApplyDamage(100);
    EXPECT_TRUE(barrel->exploded);
    EXPECT_THAT(reached, UnorderedElementsAre("Crate at 3", "Wide wall, centre at 7"));
    EXPECT_EQ(barrel->collidersReached, 2);
    for (float d : damages) EXPECT_GT(d, 0);
    StepFrames(1);
    EXPECT_FALSE(self) << "the barrel is gone after its blast";
}

TEST_F(BlastTest, DamageFadesWithDistanceAndEachTargetIsHurtOnce) {
    PlayerRig rig = MakePlayer({0, 0, 3});
    NpcDamage* npc = MakeNpc({-3, 0, 0});
    // Enough to survive the blast, so the damage can be read as 1000 minus what is left.
    npc->hitPoints = 1000;
    // A second collider on the NPC: it is still hurt once.
    GameObject* arm = Make("Arm", &npc->transform());
    arm->transform().SetLocalPosition({-0.8f, 1, 0});  // the NPC faces -z: world x -2.2
    arm->AddComponent<SphereCollider>()->SetRadius(0.3f);
    ExplosiveObject* barrel = Barrel({0, 1, 0});
    barrel->radius = 10;
    barrel->blastDamage = 100;
    std::vector<std::string> reached;
    barrel->onBlastReach = [&](ExplosiveObject&, Collider& c, float, Vector3) {
        reached.push_back(c.gameObject().name());
    };
    barrel->Detonate();
    // The hook runs for each collider, so body and arm are both reported although the NPC loses
    // hit points once.
    EXPECT_EQ(std::count(reached.begin(), reached.end(), "Npc"), 1);
    EXPECT_EQ(std::count(reached.begin(), reached.end(), "Arm"), 1);
    // The player's capsule is 2.5 from the barrel: 75 of 100.
    EXPECT_NEAR(rig.player->hitPoints, 100 - 100 * (1 - 2.5f / 10), 0.05f);
    // The NPC is hurt once, as near as its body (2.5) or its arm (1.9) is.
    const float npcDamage = 1000 - npc->hitPoints;
    // The body at 2.5 gives 75 and the arm at 1.9 gives 100 * (1 - 0.19) = 81, and either may
    // count. Both together would take about 156 and break the upper bound.
    EXPECT_GE(npcDamage, 74.9f);
    EXPECT_LE(npcDamage, 81.1f);
    EXPECT_TRUE(npc->lastExplosion);
    EXPECT_TRUE(npc->ai->huntPlayer);
}

TEST_F(BlastTest, BarrelsInTheBlastChainAndEachExplodesOnce) {
    ExplosiveObject* first = Barrel({0, 0.5f, 0}, "First");
    // The near face is 2.5 from the first barrel's centre, which the default radius has to cover
    // for the chain to work.
    ExplosiveObject* second = Barrel({3, 0.5f, 0}, "Second");
    int firstReached = 0, secondReached = 0;
    first->onBlastReach = [&](ExplosiveObject&, Collider&, float, Vector3) { ++firstReached; };
    second->onBlastReach = [&](ExplosiveObject&, Collider&, float, Vector3) { ++secondReached; };
    first->Detonate();
    EXPECT_TRUE(second->exploded);
    // The second barrel is the only other collider, and it goes off inside the first one's
    // Detonate call.
    EXPECT_EQ(firstReached, 1);
    EXPECT_EQ(secondReached, 0) << "the first barrel, exploding, is no longer a target";
    // An exploded barrel ignores a further Detonate, so the count stays at 1.
    first->Detonate();
    EXPECT_EQ(firstReached, 1);
}

TEST_F(BlastTest, AMineGoesOffWhenThePlayerStepsOnIt) {
    Ground();
    GameObject* mineObject = Make("Mine");
    mineObject->transform().SetPosition({0, 0.1f, 4});
    auto* trigger = mineObject->AddComponent<BoxCollider>();
    trigger->isTrigger = true;
    // The trigger covers z from 3.5 to 4.5 and y from -0.1 to 0.3, right across the player's path
    // at foot height.
    trigger->SetSize({1, 0.4f, 1});
    auto* mine = mineObject->AddComponent<Mine>();
    mine->blastDamage = 40;
    PlayerRig rig = MakePlayer({0, 0, 0});
    rig.view->transform().SetRotation(Quaternion::identity());
    // The player first stands still, which shows that the mine does not go off by itself.
    StepSeconds(0.2f);
    EXPECT_FALSE(mine->exploded);
    // The mine is gone after its blast, so the wait below needs a handle that turns false.
    Ref<Mine> armed = mine;
    rig.input->moveY = 1;
    ASSERT_TRUE(StepUntil([&] { return !armed; }, 3)) << "gone off, and gone";
    EXPECT_LT(rig.player->hitPoints, 100);
}

TEST_F(BlastTest, PropsBreakAndFallWhenHurt) {
    GameObject* glass = Box("Glass", {0, 1, 5}, {1, 1, 0.1f});
    auto* breakable = glass->AddComponent<BreakableObject>();
    breakable->hitPoints = 10;
    breakable->brokenObject = Prefab{"Shards", [](GameObject& root) {
                                         GameObject* shard =
                                             GameObject::Create("Shard", &root.transform());
                                         // Set off the centre along x, so that flying outwards
                                         // shows as a positive x velocity.
                                         shard->transform().SetLocalPosition({0.3f, 0, 0});
                                         shard->AddComponent<Rigidbody>()->useGravity = false;
                                     }};
    Ref<GameObject> whole = glass;
    breakable->ApplyDamage(4);
    EXPECT_FALSE(breakable->broken);
    // 10 - 4 - 6 leaves exactly 0, which is already enough to break it.
    breakable->ApplyDamage(6);
    EXPECT_TRUE(breakable->broken);
    ASSERT_TRUE(breakable->brokenInstance);
    auto shard = breakable->brokenInstance->GetComponentInChildren<Rigidbody>();
    EXPECT_GT(shard->velocity.x, 0) << "pieces fly apart";
    StepFrames(1);
    EXPECT_FALSE(whole);

    GameObject* sign = Box("Sign", {0, 5, 0}, {1, 1, 0.1f});
    auto* body = sign->AddComponent<Rigidbody>();
    // A kinematic body ignores gravity, so the sign hangs at y = 5 until the hit lets it fall.
    body->isKinematic = true;
    auto* prop = sign->AddComponent<FallingProp>();
    StepSeconds(0.5f);
    EXPECT_FLOAT_EQ(sign->transform().position().y, 5);
    prop->ApplyDamage(1);
    StepSeconds(0.5f);
    EXPECT_LT(sign->transform().position().y, 4.5f);
}
