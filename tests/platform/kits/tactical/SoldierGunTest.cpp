/*
 * Lets soldiers fire at a dummy player and checks the rhythm of volleys, what holds a gun back and
 * what a round strikes. The rig sets inaccuracy to zero, so shots fired by the gun can be matched
 * one to one with hits counted by the dummy. Settings go in through the configure callback, before
 * the soldier wakes, so they already apply to the first volley.
 */
#include "platform/kits/tactical/SoldierGun.h"

#include <gtest/gtest.h>

#include "EngineFixture.h"
#include "SoldierRig.h"
#include "platform/physics/Collider.h"

class SoldierGunTest : public EngineFixture {};

TEST_F(SoldierGunTest, AVolleyHitsThePlayerAndThenWaits) {
    Dummy player = MakeDummy({0, 0, 12});
    Soldier s = MakeSoldier({0, 0, 0}, [](Soldier& s) {
        s.gun->bulletsPerVolley = 3;
        // Equal limits make the pause exactly 1.5 s, which the timing below relies on.
        s.gun->minPauseTime = s.gun->maxPauseTime = 1.5f;
        s.gun->damage = 7;
    });
    int hookCalls = 0;
    s.gun->onShotFired = [&](SoldierGun& gun) {
        ++hookCalls;
        EXPECT_EQ(&gun, s.gun);
    };

    ASSERT_TRUE(StepUntil([&] { return s.gun->shotsFired == 3; }, 2));
    EXPECT_TRUE(s.target->hasLineOfSight);
    EXPECT_FLOAT_EQ(player.dummy->hitPoints, 100 - 3 * 7);
    // The hit is credited to the soldier's root, not to the muzzle the round left from.
    EXPECT_EQ(player.dummy->lastAttacker, &s.root->transform());
    EXPECT_EQ(hookCalls, 3);
    EXPECT_FALSE(s.gun->isFiring);
    EXPECT_TRUE(s.gun->IsWaitingBetweenVolleys());

    // Nothing more during the pause, then the next volley.
    StepSeconds(1.3f);
    // 1.3 s of the 1.5 s pause have passed. The next wait of 1 s has to cover the remaining 0.2 s
    // and the three shots.
    EXPECT_EQ(s.gun->shotsFired, 3);
    ASSERT_TRUE(StepUntil([&] { return s.gun->shotsFired == 6; }, 1));
    EXPECT_EQ(player.dummy->hits, 6);
}

TEST_F(SoldierGunTest, NoVolleyStartsWhileSomethingHoldsTheGun) {
    struct Case {
        const char* what;
        bool isFiring;
        bool isWaitToFire;
        bool bullet;
        bool fires;
    };
    const Case cases[] = {
        {"nothing holds it", false, false, true, true},
        {"isFiring", true, false, true, false},
        {"isWaitToFire", false, true, true, false},
        {"no bullet object", false, false, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Empties the scene, so neither objects nor log lines of the previous row count in this
        // one.
        RestartEngine();
        Dummy player = MakeDummy({0, 0, 12});
        Soldier s = MakeSoldier({0, 0, 0}, [&](Soldier& s) {
            s.gun->isFiring = c.isFiring;
            s.gun->isWaitToFire = c.isWaitToFire;
            // An empty Prefab replaces the tracer that the rig supplies, which is the only row
            // where the log message is expected.
            if (!c.bullet) s.gun->bulletObject = Prefab{};
        });
        StepSeconds(2);
        EXPECT_EQ(s.gun->shotsFired > 0, c.fires);
        EXPECT_EQ(player.dummy->hits > 0, c.fires);
        EXPECT_EQ(LogContains("Can't fire because there is no bullet object selected!"), !c.bullet);
    }
}

TEST_F(SoldierGunTest, ARoundStopsAtTheFirstThingInItsWay) {
    // What stands halfway between the soldier and the player.
    enum class Between { Wall, EnemySoldier, FriendlySoldier };
    struct Case {
        const char* what;
        Between between;
        bool blockerDamaged;
    };
    const Case cases[] = {
        {"a wall", Between::Wall, false},
        {"an enemy of the shooter", Between::EnemySoldier, true},
        {"a soldier of its own team", Between::FriendlySoldier, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        RestartEngine();
        Dummy player = MakeDummy({0, 0, 12});
        Soldier shooter = MakeSoldier({0, 0, 0});
        GameObject* wall = nullptr;
        Soldier other;
        if (c.between == Between::Wall) {
            // Reaches from the ground to 3, well above the muzzle at 1.5.
            wall = MakeWall({0, 1.5f, 6}, {4, 3, 0.5f});
        } else {
            other = MakeSoldier(
                {0, 0, 6},
                [&](Soldier& o) {
                    o.gun->isWaitToFire = true;
                    o.target->seeksEnemies = false;
                    // Without this the other soldier keeps its default team, the same as the
                    // shooter's.
                    if (c.between == Between::EnemySoldier)
                        o.target->team = SoldierTarget::kPlayerTeam;
                },
                "Other");
        }
        // The shooter cannot see the player past the blocker: it fires because it was told.
        shooter.target->AlertTo(*player.target);
        ASSERT_TRUE(StepUntil([&] { return shooter.gun->shotsFired >= 3; }, 2));
        ASSERT_TRUE(shooter.gun->lastShotHit);
        const Transform& struck = shooter.gun->lastHit.collider->transform();
        if (wall) {
            EXPECT_EQ(&struck, &wall->transform());
        } else {
            // The round strikes a hit box on the body, which is detached from the root, so
            // ownership is asked of the AI rather than read from the hierarchy.
            EXPECT_TRUE(other.ai->Owns(struck));
            // A team mate stops the round but loses no health.
            EXPECT_EQ(other.health->health < 100, c.blockerDamaged);
        }
        EXPECT_EQ(player.dummy->hits, 0);
        EXPECT_FLOAT_EQ(player.dummy->hitPoints, 100);
    }
}

TEST_F(SoldierGunTest, TheShootersOwnBodyDoesNotStopItsRounds) {
    Dummy player = MakeDummy({0, 0, 12});
    // Facing away with the muzzle at chest height: every round crosses its own chest box.
    Soldier s = MakeSoldier({0, 0, 0}, [](Soldier& s) {
        s.root->transform().SetRotation(Quaternion::Euler(0, 180, 0));
        // Otherwise the soldier would turn to face its enemy and the muzzle would no longer be
        // behind its chest.
        s.root->GetComponent<SoldierAimRotation>()->enabled = false;
        // Turned by 180 degrees, the muzzle sits at z -0.6. The chest box fills z -0.15 to 0.15 at
        // the same height, between the muzzle and the player at z 12.
        s.gun->bulletSpawn->SetLocalPosition({0, 1.1f, 0.6f});
    });
    ASSERT_TRUE(StepUntil([&] { return s.gun->shotsFired >= 3; }, 2));
    EXPECT_EQ(player.dummy->hits, 3);
    EXPECT_FLOAT_EQ(s.health->health, 100);
}
