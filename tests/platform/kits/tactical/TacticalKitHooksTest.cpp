/*
 * Registers creation hooks that give every later soldier a death callback and a shot callback,
 * then compares the captured counters with the soldiers' own state. The hooks go in before the
 * soldiers are made. The lambdas hold references to the two local counters, so those locals must
 * outlive the callbacks.
 */
#include "platform/kits/tactical/TacticalKitHooks.h"

#include <gtest/gtest.h>

#include "EngineFixture.h"
#include "SoldierRig.h"

class TacticalKitHooksTest : public EngineFixture {};

TEST_F(TacticalKitHooksTest, ACreationHookFillsTheSlotsOfEverySoldierOfThatEngine) {
    int counted = 0;
    int shots = 0;
    TacticalKitHooks::Current().OnCreated<SoldierHealth>(
        [&](SoldierHealth& health) { health.onCountDeath = [&](SoldierHealth&) { ++counted; }; });
    TacticalKitHooks::Current().OnCreated<SoldierGun>(
        [&](SoldierGun& gun) { gun.onShotFired = [&](SoldierGun&) { ++shots; }; });
    MakeDummy({0, 0, 10});
    Soldier first = MakeSoldier({-2, 0, 0}, "First");
    Soldier second = MakeSoldier({2, 0, 0}, "Second");
    StepSeconds(1);
    EXPECT_EQ(shots, first.gun->shotsFired + second.gun->shotsFired);
    EXPECT_GT(shots, 0);
    // One count per soldier makes 2, so a callback that fired twice for one death or reached only
    // one soldier would fail.
    first.health->Damage(500, false);
    second.health->Damage(500, false);
    EXPECT_EQ(counted, 2);

    RestartEngine();
    Soldier fresh = MakeSoldier({0, 0, 0});
    EXPECT_FALSE(fresh.health->onCountDeath) << "a new engine starts with no rules";
    EXPECT_FALSE(fresh.gun->onShotFired);
}
