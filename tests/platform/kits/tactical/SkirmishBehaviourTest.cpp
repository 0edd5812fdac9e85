/*
 * Runs soldiers against a dummy enemy at the origin and checks which cover points they pick, hold
 * and give up. Covers qualify by their distance to the point being fought over, and a soldier
 * becomes a cover's occupant when it takes it. The behaviour sleeps until its soldier knows of an
 * enemy, so each test steps the engine before it expects any movement.
 */
#include "platform/kits/tactical/SkirmishBehaviour.h"

#include <gtest/gtest.h>

#include "EngineFixture.h"
#include "SoldierRig.h"
#include "platform/kits/tactical/CoverPoint.h"

namespace {

CoverPoint* MakeCover(const Vector3& at, const std::string& name) {
    GameObject* go = GameObject::Create(name);
    go->transform().SetPosition(at);
    return go->AddComponent<CoverPoint>();
}

Soldier Skirmisher(const Vector3& feet, const std::string& name = "Soldier") {
    return MakeSoldier(
        feet,
        [](Soldier& s) {
            // Holds the gun, so the dummy is not shot while the movement is watched.
            s.gun->isWaitToFire = true;
            s.agent->speed = 5;
            auto* skirmish = s.root->AddComponent<SkirmishBehaviour>();
            // Equal limits fix the stay at 3 s, which lets the tests use firm time limits.
            skirmish->minTimeInCover = skirmish->maxTimeInCover = 3;
            skirmish->minDistanceToTarget = 6;
            skirmish->maxDistanceToTarget = 40;
        },
        name);
}

float Distance(const Soldier& s, const CoverPoint* cover) {
    return Vector3::Distance(s.root->transform().position(), cover->transform().position());
}

}  // namespace

class SkirmishBehaviourTest : public EngineFixture {};

TEST_F(SkirmishBehaviourTest, ASoldierInCombatMovesBetweenCoversAndCrouchesInThem) {
    MakeDummy({0, 0, 0});
    // Distances to the dummy are about 22 for Near, 19.7 for Far and 3 for Exposed. With limits of
    // 6 and 40 only Exposed drops out.
    CoverPoint* near = MakeCover({1, 0, 22}, "Near");
    CoverPoint* far = MakeCover({-8, 0, 18}, "Far");
    CoverPoint* exposed = MakeCover({0, 0, 3}, "Exposed");
    Soldier s = Skirmisher({0, 0, 30});
    auto skirmish = s.root->GetComponent<SkirmishBehaviour>();
    EXPECT_FALSE(skirmish->enabled) << "idle until it knows of an enemy";

    ASSERT_TRUE(StepUntil([&] { return skirmish->IsInCover(); }, 5));
    EXPECT_EQ(skirmish->currentCover(), near);
    EXPECT_LT(Distance(s, near), 0.6f);
    EXPECT_TRUE(s.animation->IsCrouching());
    EXPECT_EQ(near->occupant(), skirmish.Get());

    // After its time in cover it runs, upright, to the next cover that is not too exposed.
    ASSERT_TRUE(StepUntil([&] { return !skirmish->IsInCover(); }, 5));
    EXPECT_EQ(skirmish->currentCover(), far);
    EXPECT_FALSE(s.animation->IsCrouching());
    // The old cover is given up on leaving it, not on arrival at the next one.
    EXPECT_EQ(near->occupant(), nullptr);
    ASSERT_TRUE(StepUntil([&] { return skirmish->IsInCover(); }, 5));
    EXPECT_LT(Distance(s, far), 0.6f);
    EXPECT_TRUE(s.animation->IsCrouching());
    EXPECT_EQ(exposed->occupant(), nullptr);
}

TEST_F(SkirmishBehaviourTest, TwoSoldiersNeverHoldTheSameCover) {
    MakeDummy({0, 0, 0});
    CoverPoint* left = MakeCover({-3, 0, 20}, "Left");
    CoverPoint* right = MakeCover({3, 0, 20}, "Right");
    Soldier first = Skirmisher({-1, 0, 30}, "First");
    Soldier second = Skirmisher({1, 0, 30}, "Second");
    auto a = first.root->GetComponent<SkirmishBehaviour>();
    auto b = second.root->GetComponent<SkirmishBehaviour>();
    // Each cover is about 10 from its nearer soldier, 2 s at speed 5. Adding the stay of 3 s, 8 s
    // also covers what happens after a first stay runs out.
    StepSeconds(8);
    ASSERT_NE(a->currentCover(), nullptr);
    ASSERT_NE(b->currentCover(), nullptr);
    EXPECT_NE(a->currentCover(), b->currentCover());
    for (CoverPoint* cover : {left, right}) EXPECT_NE(cover->occupant(), nullptr);
}

TEST_F(SkirmishBehaviourTest, TheTargetVectorDecidesWhichCoversAreInTheFight) {
    MakeDummy({0, 0, 0});
    MakeCover({1, 0, 22}, "Near");
    CoverPoint* aside = MakeCover({30, 0, 30}, "Aside");
    Soldier s = Skirmisher({0, 0, 30});
    auto skirmish = s.root->GetComponent<SkirmishBehaviour>();
    StepSeconds(0.5f);
    ASSERT_TRUE(skirmish->enabled);
    // A game steering the fight elsewhere: only the cover near that point fits.
    skirmish->targetVector = {30, 0, 45};
    // From the new point Aside is 15 away and fits 6 to 20, while Near is about 37 away and no
    // longer does.
    skirmish->minDistanceToTarget = 6;
    skirmish->maxDistanceToTarget = 20;
    ASSERT_TRUE(StepUntil([&] { return skirmish->IsInCover(); }, 10));
    EXPECT_EQ(skirmish->currentCover(), aside);
}
