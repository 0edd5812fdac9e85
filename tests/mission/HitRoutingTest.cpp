/*
 * Tests what a hit does, from the collider struck to damage, kills, head-shot counts and the hit
 * marker. Begin starts a mission at a given kill count and creates the weapon and marker, so it
 * has to run before Shoot. Shoot hands HitObject a ready-made hit on a chosen collider, with no
 * aiming involved; the shotgun test fires real rays instead, and the blast test goes through an
 * explosive. Results are read from the target, the ui and the shared Constants counters, so loops
 * over cases call FreshRun before each Begin.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "MissionEnemiesFixture.h"
#include "mission/WeaponHitRules.h"
#include "platform/kits/fps/BreakableObject.h"
#include "platform/kits/fps/ExplosiveObject.h"
#include "platform/kits/fps/FallingProp.h"
#include "platform/kits/fps/FpsWeapon.h"
#include "platform/kits/fps/HitMarker.h"
#include "platform/kits/fps/LocationDamage.h"
#include "platform/kits/fps/Mine.h"
#include "platform/media/Camera.h"

class HitRoutingTest : public MissionEnemiesFixture {
protected:
    FpsWeapon* weapon = nullptr;
    HitMarker* marker = nullptr;

    // Starts a chapter mission with the weapon (25 a ray) and the hit marker in place.
    void Begin(int kills = 0, int target = 5) {
        level = [this] { MakeSpawner(); };
        Play(0, 0);
        // Comes after Play, so that the given counts hold whatever the start of the level has set.
        Mission(kills, target);
        Constants::zombiesInCover = 99;
        weapon = Make("Gun")->AddComponent<FpsWeapon>();
        weapon->damage = 25;
        GameObject* hud = Make("HitMarker");
        marker = hud->AddComponent<HitMarker>();
        marker->marker = Screen("Marker");
    }
    // `secondCast` marks the hit as coming from the second ray under water, which takes a
    // different path for heads.
    void Shoot(Collider& collider, bool secondCast = false) {
        weapon->HitObject(HitOn(collider), Vector3::forward(), secondCast);
    }
    // A prop of one kind on `layer`, as a static box.
    template <class Prop>
    Prop* MakeProp(int layer) {
        GameObject* prop = Make("Prop");
        prop->SetLayer(layer);
        prop->AddComponent<BoxCollider>();
        prop->AddComponent<Rigidbody>()->isKinematic = true;
        return prop->AddComponent<Prop>();
    }
};

TEST_F(HitRoutingTest, TheHitGoesWhereItsLayerSays) {
    struct Case {
        const char* name;
        std::function<Collider*()> make;
        std::function<bool()> damaged;
        bool marked;
    };
    NpcDamage* npc = nullptr;
    Soldier soldier;
    FallingProp* falling = nullptr;
    BreakableObject* breakable = nullptr;
    ExplosiveObject* explosive = nullptr;
    Mine* mine = nullptr;
    // Returns a maker that runs later, in the loop below. `layer` and `aiOn` are copied because
    // they are gone once npcAt returns, while `npc` is reached by reference so that the damage
    // checks see the NPC made for the current case.
    auto npcAt = [&](int layer, bool aiOn) {
        return [&, layer, aiOn]() -> Collider* {
            npc = MakeNpc({0, 0, 10});
            npc->gameObject().SetLayer(layer);
            npc->ai->enabled = aiOn;
            return npc->GetComponent<Collider>().Get();
        };
    };
    auto npcHurt = [&] { return npc->hitPoints < 100; };
    // One flag serves both checks: a row expects damage and one marker, or neither. A ray deals
    // 25, so 100 falls to 75, or to 50 through a limb with a multiplier of 2.
    const Case cases[] = {
        {"kit NPC on 13", npcAt(13, true), [&] { return npc->hitPoints == 75; }, true},
        {"kit NPC whose AI is off", npcAt(13, false), npcHurt, false},
        {"kit NPC on another layer", npcAt(5, true), npcHurt, false},
        {"limb of a kit NPC (x2)",
         [&]() -> Collider* {
             npc = MakeNpc({0, 0, 10});
             GameObject* arm = Make("Arm", &npc->transform());
             arm->SetLayer(13);
             arm->AddComponent<LocationDamage>()->damageMultiplier = 2;
             return arm->AddComponent<BoxCollider>();
         },
         [&] { return npc->hitPoints == 50; }, true},
        {"soldier hit box on 9",
         [&]() -> Collider* {
             soldier = QuietSoldier({0, 0, 10});
             return soldier.chest->GetComponent<Collider>().Get();
         },
         [&] { return soldier.health->health == 75; }, true},
        {"falling prop on 0",
         [&]() -> Collider* {
             falling = MakeProp<FallingProp>(0);
             return falling->GetComponent<Collider>().Get();
         },
         [&] { return falling->fallen; }, true},
        {"breakable on 0",
         [&]() -> Collider* {
             breakable = MakeProp<BreakableObject>(0);
             breakable->hitPoints = 100;
             return breakable->GetComponent<Collider>().Get();
         },
         [&] { return breakable->hitPoints == 75; }, true},
        {"explosive on 0",
         [&]() -> Collider* {
             explosive = MakeProp<ExplosiveObject>(0);
             explosive->hitPoints = 100;
             return explosive->GetComponent<Collider>().Get();
         },
         [&] { return explosive->hitPoints == 75; }, true},
        {"mine on 0",
         [&]() -> Collider* {
             mine = MakeProp<Mine>(0);
             return mine->GetComponent<Collider>().Get();
         },
         [&] { return mine->exploded; }, true},
        {"breakable on 1",
         [&]() -> Collider* {
             breakable = MakeProp<BreakableObject>(1);
             breakable->hitPoints = 100;
             return breakable->GetComponent<Collider>().Get();
         },
         [&] { return breakable->hitPoints == 75; }, true},
        {"explosive on 1 (only breakables there)",
         [&]() -> Collider* {
             explosive = MakeProp<ExplosiveObject>(1);
             explosive->hitPoints = 100;
             return explosive->GetComponent<Collider>().Get();
         },
         [&] { return explosive->hitPoints < 100; }, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FreshRun();
        Begin();
        // The target is made only now because it belongs in the scene that FreshRun and Begin have
        // just set up.
        Collider* target = c.make();
        Shoot(*target);
        EXPECT_EQ(c.damaged(), c.marked);
        EXPECT_EQ(marker->timesShown, c.marked ? 1 : 0);
    }
}

TEST_F(HitRoutingTest, AfterVictoryKitNpcsTakeNoDamageYetTheHitIsMarked) {
    // With 5 of 5 kills the mission is already won when the shot lands, so 100 hit points stay 100
    // although the marker is shown.
    Begin(5, 5);
    NpcDamage* npc = MakeNpc({0, 0, 10});
    Shoot(*npc->GetComponent<Collider>());
    EXPECT_FLOAT_EQ(npc->hitPoints, 100);
    EXPECT_EQ(marker->timesShown, 1);
}

TEST_F(HitRoutingTest, AnyHitKillsAWalkerExceptTheOneBeforeTheTarget) {
    struct Case {
        int kills;
        bool dies;
    };
    // At 4 of 5 the next kill would win, and there a body hit leaves the walker untouched: its AI
    // stays on, it keeps moving and the count stays at 4.
    for (const Case c : {Case{0, true}, Case{3, true}, Case{4, false}}) {
        SCOPED_TRACE(std::to_string(c.kills) + " of 5 kills");
        FreshRun();
        Begin(c.kills, 5);
        Walker w = MakeWalker({0, 0, 10});
        StepFrames(1);
        // A Ref turns false once its object is destroyed, so the last check can ask about the
        // walker without using a dangling pointer. The AI and the path are read before the next
        // frame, while the walker still exists.
        Ref<GameObject> root = w.root;
        Shoot(*w.body);
        EXPECT_EQ(Constants::killCounter, c.dies ? c.kills + 1 : c.kills);
        EXPECT_EQ(w.ai->enabled, !c.dies);
        EXPECT_EQ(w.path->IsMoving(), !c.dies);
        StepFrames(1);
        EXPECT_EQ(static_cast<bool>(root), !c.dies);
    }
}

TEST_F(HitRoutingTest, HeadHits) {
    struct Case {
        const char* name;
        int kills;   // of 5
        bool onNpc;  // else on a walker
        bool targetDies;
        int killsAfter;
        int headShots;
        bool headShotBadge;
    };
    // A kit NPC's head shot is counted and gets the badge while the mission runs, but is only
    // counted once it is won. A walker's head shot is counted without a badge.
    const Case cases[] = {
        {"kit NPC: killed outright", 0, true, true, 1, 1, true},
        {"kit NPC after victory: counted, nothing more", 5, true, false, 5, 1, false},
        {"walker: the body rule kills it", 0, false, true, 1, 1, false},
        {"walker one kill before the target: stopped, no kill", 4, false, false, 4, 1, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FreshRun();
        Begin(c.kills, 5);
        Collider* head = nullptr;
        NpcDamage* npc = nullptr;
        Walker w;
        if (c.onNpc) {
            npc = MakeNpc({0, 0, 10});
            head = npc->transform().Find("Head")->GetComponent<Collider>().Get();
        } else {
            w = MakeWalker({0, 0, 10});
            head = w.head;
        }
        Shoot(*head);
        EXPECT_EQ(Constants::killCounter, c.killsAfter);
        EXPECT_EQ(Constants::headShotCounter, c.headShots);
        EXPECT_EQ(ui->headshotImage->activeSelf(), c.headShotBadge);
        EXPECT_FALSE(ui->KillShotImage->activeSelf()) << "a head-shot kill shows only its badge";
        if (c.onNpc) {
            EXPECT_EQ(npc->dead, c.targetDies);
        } else {
            // Holds for both walker rows. Unlike a body hit, a head hit at 4 of 5 kills does stop
            // the walker, even though no kill is counted. No frame is stepped before this, because
            // a killed walker is gone after the next one.
            EXPECT_FALSE(w.ai->enabled);
            EXPECT_FALSE(w.path->IsMoving());
        }
    }
}

TEST_F(HitRoutingTest, AHeadOnNothingCountableMarksTheShotAndCountsNothing) {
    Begin();
    GameObject* bust = Make("Statue head");
    bust->SetTag("Head");
    auto* collider = bust->AddComponent<SphereCollider>();
    Shoot(*collider);
    EXPECT_TRUE(ui->isHeadShot);
    EXPECT_EQ(Constants::headShotCounter, 0);
    EXPECT_FALSE(ui->headshotImage->activeSelf());
    EXPECT_EQ(weapon->surfaceImpacts, 0) << "the hit ends before the impact";

    // A soldier's head tagged "Head" takes its hit box's damage and adds nothing here.
    ui->isHeadShot = false;
    Soldier s = QuietSoldier({0, 0, 10});
    s.head->gameObject().SetTag("Head");
    Shoot(*s.head->GetComponent<Collider>());
    EXPECT_FLOAT_EQ(s.health->health, 75);
    EXPECT_TRUE(ui->isHeadShot);
    EXPECT_EQ(Constants::headShotCounter, 0);

    // Nor when that hit is the winning kill: its death counts the one head shot.
    FreshRun();
    Begin(4, 5);
    Soldier last = QuietSoldier({0, 0, 10});
    last.head->gameObject().SetTag("Head");
    // One point of health makes the 25 damage fatal, which is the fifth kill of 5. A total of 1
    // head shot shows that the hit and the death don't both count it.
    last.health->health = 1;
    Shoot(*last.head->GetComponent<Collider>());
    EXPECT_EQ(Constants::killCounter, 5);
    EXPECT_EQ(Constants::headShotCounter, 1);
}

TEST_F(HitRoutingTest, TheSecondRayUnderWaterDealsDamageButNoHeadShot) {
    Begin();
    NpcDamage* npc = MakeNpc({0, 0, 10});
    Collider& head = *npc->transform().Find("Head")->GetComponent<Collider>();
    // Lets the head take damage as a limb does. No multiplier is set, and the plain 25 comes off:
    // 100 - 25 = 75.
    head.gameObject().AddComponent<LocationDamage>();
    Shoot(head, true);
    EXPECT_FLOAT_EQ(npc->hitPoints, 75) << "the limb's ordinary damage";
    EXPECT_EQ(Constants::headShotCounter, 0);
    EXPECT_FALSE(ui->isHeadShot);
}

TEST_F(HitRoutingTest, ShotgunPelletsOnOneHeadCountTwice) {
    // Sound is switched on before Begin starts the mission, so that the clips played can be
    // counted.
    Prefs::SetInt("soundPref", 1);
    withAudio = true;
    Begin();
    // The camera is at height 1.8 and is not rotated, so it faces along z, with the NPC 10 units
    // ahead.
    GameObject* view = Make("Main Camera");
    view->SetTag("MainCamera");
    view->transform().SetPosition({0, 1.8f, 0});
    view->AddComponent<Camera>();
    GameObject* gun = Make("Shotgun", &view->transform());
    auto* shotgun = gun->AddComponent<FpsWeapon>();
    // Both pellets of a single Fire() reach the same head. The NPC can die only once, yet each
    // pellet counts, giving 2 head shots for 1 kill.
    shotgun->pelletsPerShot = 2;
    NpcDamage* npc = MakeNpc({0, 0, 10});
    npc->GetComponent<BoxCollider>()->enabled = false;  // only the head is in the way
    StepFrames(1);
    ASSERT_TRUE(shotgun->Fire());
    EXPECT_EQ(Constants::headShotCounter, 2);
    EXPECT_EQ(Plays("headshot"), 1) << "HeadShot() twice in one frame: one sound";
    EXPECT_TRUE(npc->dead);
    EXPECT_EQ(Constants::killCounter, 1);
}

TEST_F(HitRoutingTest, ABlastKillsWalkersByTheirOwnColliderAndHurtsSoldiersThroughTheirBoxes) {
    // A target of 9 keeps the mission well away from its last kill, where a walker may be spared.
    Begin(0, 9);
    // This walker gets layer 13 and a box on its own root. The other one stands equally far from
    // the barrel, 2 units away, so distance can't explain why it survives.
    Walker near = MakeWalker({2, 0, 0}, [](Walker& w) {
        w.root->SetLayer(13);
        w.root->AddComponent<BoxCollider>()->SetCenter({0, 1, 0});
    });
    Walker partsOnly = MakeWalker({-2, 0, 0});  // colliders on its children only
    Soldier soldier = QuietSoldier({0, 0, 6});
    GameObject* barrel = Make("Barrel");
    barrel->AddComponent<BoxCollider>();
    auto* explosive = barrel->AddComponent<ExplosiveObject>();
    // Reaches all three targets, which stand 2, 2 and 6 units away, so the different outcomes come
    // from how their colliders are set up.
    explosive->radius = 8;
    explosive->blastDamage = 60;  // hurts the soldier without killing it
    explosive->Detonate();
    EXPECT_EQ(Constants::killCounter, 1)
        << "one walker, however many of its colliders were reached";
    EXPECT_FALSE(near.ai->enabled);
    EXPECT_FALSE(near.path->IsMoving());
    EXPECT_TRUE(partsOnly.ai->enabled);
    EXPECT_LT(soldier.health->health, 100);
    EXPECT_FALSE(soldier.health->isHeadShot) << "a blast is never a head shot";
}
