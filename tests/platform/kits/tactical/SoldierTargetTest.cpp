/*
 * Checks how a soldier comes to know of an enemy and how it forgets again. Awareness and line of
 * sight are separate: sight gives both, while a hit taken behind a wall gives awareness alone.
 * Once sight is lost, awareness lasts for memoryTime and combat ends with it.
 */
#include "platform/kits/tactical/SoldierTarget.h"

#include <gtest/gtest.h>

#include "EngineFixture.h"
#include "SoldierRig.h"

class SoldierTargetTest : public EngineFixture {};

TEST_F(SoldierTargetTest, ASoldierBecomesAwareOfAnEnemyItCanSee) {
    struct Case {
        const char* what;
        float enemyDistance;
        bool wall;
        bool sameTeam;
        bool alerted;
        bool aware;
        bool lineOfSight;
    };
    const Case cases[] = {
        {"in the open", 20, false, false, false, true, true},
        {"behind a wall", 20, true, false, false, false, false},
        {"behind a wall, after a hit", 20, true, false, true, true, false},
        {"beyond sight range", 90, false, false, false, false, false},
        {"on its own team", 20, false, true, false, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        RestartEngine();
        Dummy enemy = MakeDummy({0, 0, c.enemyDistance});
        // The soldier keeps its default team, so this puts both on one side.
        if (c.sameTeam) enemy.target->team = SoldierTarget::kEnemyTeam;
        if (c.wall) MakeWall({0, 1.5f, c.enemyDistance / 2}, {6, 3, 0.5f});
        Soldier s = MakeSoldier({0, 0, 0}, [](Soldier& s) { s.gun->isWaitToFire = true; });
        // A hit of 1 alerts the soldier without killing it.
        if (c.alerted) s.health->Damage(1, false);
        StepSeconds(0.5f);
        EXPECT_EQ(s.target->IsAware(), c.aware);
        EXPECT_EQ(s.target->hasLineOfSight, c.lineOfSight);
        EXPECT_EQ(s.target->currentEnemyTarget == enemy.target, c.aware);
    }
}

TEST_F(SoldierTargetTest, AwarenessFadesOnceTheEnemyIsOutOfSightForMemoryTime) {
    MakeDummy({0, 0, 20});
    Soldier s = MakeSoldier({0, 0, 0}, [](Soldier& s) {
        s.gun->isWaitToFire = true;
        s.target->memoryTime = 2;
    });
    StepSeconds(0.5f);
    ASSERT_TRUE(s.target->IsAware());
    // Raised only after the soldier is aware, to cut the line of sight. 1.5 s is within the memory
    // of 2 s; the further second goes past it.
    MakeWall({0, 1.5f, 10}, {6, 3, 0.5f});
    StepSeconds(1.5f);
    EXPECT_TRUE(s.target->IsAware());
    EXPECT_FALSE(s.target->hasLineOfSight);
    StepSeconds(1);
    EXPECT_FALSE(s.target->IsAware());
    EXPECT_FALSE(s.ai->InCombat());
}
