/*
 * Checks that the arrow has found its trigger as soon as the component is added, turns its forward
 * axis toward it on the next frame, and looks it up again on ResetArrowposition.
 */
#include <gtest/gtest.h>

#include "EngineFixture.h"
#include "mission/PointingArrowIndicating.h"

class PointingArrowIndicatingTest : public EngineFixture {};

TEST_F(PointingArrowIndicatingTest, TurnsTowardTheMonsterTriggerFoundAgainOnReset) {
    GameObject* first = Make("MonsterTrigger");
    first->transform().SetPosition({0, 0, 10});
    auto* arrow = Make("PointingArrow")->AddComponent<PointingArrowIndicating>();
    EXPECT_EQ(arrow->mT, first);
    StepFrames(1);
    EXPECT_NEAR(arrow->transform().forward().z, 1, 1e-4f);

    // The next cover group's trigger replaces the first.
    first->SetActive(false);
    GameObject* second = Make("MonsterTrigger");
    // Seen from the arrow at the origin, this target lies in direction (-1, 0, 0).
    second->transform().SetPosition({-10, 0, 0});
    arrow->ResetArrowposition();
    EXPECT_EQ(arrow->mT, second);
    StepFrames(1);
    EXPECT_NEAR(arrow->transform().forward().x, -1, 1e-4f);
}
