/*
 * Shoots one arrow into an NPC and follows it through its life: it hurts the NPC, rides along as a
 * child of it, and is let go to fall when the NPC dies.
 */
#include "FpsKitTest.h"
#include "platform/kits/fps/ArrowProjectile.h"
#include "platform/physics/Rigidbody.h"

TEST_F(FpsKitTest, AnArrowSticksInTheNpcItHitsAndDropsWhenTheNpcDies) {
    Ground();
    NpcDamage* npc = MakeNpc({0, 0, 10});
    // More than the arrow's 40, so the NPC survives with 20 and can carry the arrow.
    npc->hitPoints = 60;
    GameObject* arrowObject = Make("Arrow");
    arrowObject->transform().SetPosition({0, 1.5f, 0});
    arrowObject->AddComponent<BoxCollider>()->SetSize({0.05f, 0.05f, 0.6f});
    arrowObject->AddComponent<Rigidbody>();
    auto* arrow = arrowObject->AddComponent<ArrowProjectile>();
    arrow->damage = 40;
    arrow->Launch({0, 0, 30});
    ASSERT_TRUE(StepUntil([&] { return arrow->stuck; }, 2));
    EXPECT_EQ(arrowObject->transform().parent(), &npc->transform());
    EXPECT_TRUE(arrowObject->GetComponent<BoxCollider>()->isTrigger);
    EXPECT_FLOAT_EQ(npc->hitPoints, 20);
    const Vector3 stuckAt = arrowObject->transform().position();
    StepSeconds(0.5f);
    EXPECT_NEAR(Vector3::Distance(arrowObject->transform().position(), stuckAt), 0, 0.05f)
        << "rides with the NPC instead of falling";

    arrow->shooter = nullptr;
    // 40 against the 20 left kills the NPC, and the arrow must be released within this call, as no
    // frame is stepped before the checks.
    npc->ApplyDamage(40, Vector3::forward(), {}, nullptr, true, false);
    EXPECT_TRUE(arrow->falling);
    EXPECT_EQ(arrowObject->tag(), "Usable");
    StepSeconds(1);
    EXPECT_LT(arrowObject->transform().position().y, stuckAt.y - 0.3f) << "released, it drops";
}
