/*
 * Follows walkers, soldiers and kit NPCs through their deaths and checks what each death leaves
 * behind: counters, notices, ragdolls, loot, sounds and the target arrow's lists. A test stores a
 * builder in level, Play runs it, Mission sets kills and target, and then damage or Die is
 * applied. Counters and badges are read straight after the hit, while removals need a stepped
 * frame or a delay. Constants and the fixture's ui carry the shared state, so table cases call
 * FreshRun before building again.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "MissionEnemiesFixture.h"
#include "mission/LootManager.h"
#include "mission/PlayerCompanion.h"
#include "mission/customHideAndFireScript.h"
#include "platform/kits/fps/ArrowProjectile.h"
#include "platform/kits/fps/BodyRemoval.h"
#include "platform/kits/fps/DamageRelay.h"
#include "platform/media/AudioLog.h"

class EnemyDeathTest : public MissionEnemiesFixture {
protected:
    EnemiesHandler* waves = nullptr;

    // A spawner whose levels have one walker placed, so each death asks for another.
    void MakeSpawner() {
        // This hides the base helper of the same name, so the call has to be qualified or it would
        // call itself.
        waves = MissionEnemiesFixture::MakeSpawner();
        waves->enemiesAlreadyCreated.assign(20, 1);
    }
    bool Badge(bool head) const {
        // Reads the badge's own flag: true asks for the head shot image, false for the kill shot
        // image.
        return (head ? ui->headshotImage : ui->KillShotImage)->activeSelf();
    }
    bool ShotArrowShown() const { return shotArrow->direction->gameObject().activeSelf(); }
};

TEST_F(EnemyDeathTest, AWalkerWalksRunsOnceThePlayerHasFiredAndStopsToShoot) {
    // Filled in by the builder while Play runs, so it can be used only after Play.
    Walker w;
    level = [&] {
        MakeSpawner();
        fpsPlayer->AddComponent<DamageRelay>();
        w = MakeWalker({0, 0, 0});
    };
    Play(0, 0);
    FpsPlayer* target = fpsPlayer->GetComponent<FpsPlayer>().Get();
    EXPECT_TRUE(w.ai->anim->IsPlaying("walk"));
    EXPECT_EQ(w.ai->player, fpsPlayer);
    EXPECT_FLOAT_EQ(w.ai->shootStartTime, -0.194f);

    // Attack is a request that does nothing until Constants::fired is set: the walker keeps moving
    // and the player keeps all 100 points.
    w.ai->Attack();
    StepFrames(1);
    EXPECT_FALSE(w.path->IsPaused()) << "no attack before the player has fired";
    EXPECT_FLOAT_EQ(target->hitPoints, 100);
    EXPECT_FALSE(w.ai->once);

    // Set by hand in place of a real shot. The walker notices it in its next frame, and once
    // records that it has switched to running.
    Constants::fired = true;
    StepFrames(1);
    EXPECT_TRUE(w.ai->once);
    EXPECT_FLOAT_EQ(w.path->speed, 8);
    EXPECT_TRUE(w.ai->anim->IsPlaying("run"));

    w.ai->Attack();
    EXPECT_TRUE(w.path->IsPaused());
    EXPECT_TRUE(w.ai->anim->IsPlaying("shoot"));
    EXPECT_TRUE(w.ai->muzzleFlash->enabled);
    const Vector3 toPlayer = (fpsPlayer->transform().position() - w.root->transform().position());
    EXPECT_GT(Vector3::Dot(w.root->transform().forward(), toPlayer.normalized()), 0.999f);
    // One attack reaches the player twice, directly and through the DamageRelay added above: 100 -
    // 10 - 10 = 80.
    EXPECT_FLOAT_EQ(target->hitPoints, 80) << "10 from the walker, 10 more through the relay";

    // The checks at 1.9 s and 2.1 s bracket a shooting stop of 2 s. Afterwards the walker runs on
    // at 6, not at the 8 it had before.
    StepSeconds(1.9f);
    EXPECT_TRUE(w.path->IsPaused());
    StepSeconds(0.2f);
    EXPECT_FALSE(w.path->IsPaused());
    EXPECT_TRUE(w.path->IsMoving());
    EXPECT_FLOAT_EQ(w.path->speed, 6);
    EXPECT_TRUE(w.ai->anim->IsPlaying("run"));
    EXPECT_FALSE(w.ai->muzzleFlash->enabled);
}

TEST_F(EnemyDeathTest, AWalkerDiesIntoARagdollPushedAwayFromThePlayer) {
    struct Case {
        const char* name;
        bool explosionCheck;
        bool replacement;
    };
    // With explosionCheck each part of the ragdoll is pushed; without it just the chest is. The
    // last case has no ragdoll to push at all.
    const Case cases[] = {
        {"blast", true, true}, {"chest only", false, true}, {"no body", true, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FreshRun();
        Walker w;
        ArrowProjectile* arrow = nullptr;
        level = [&] {
            MakeSpawner();
            w = MakeWalker({0, 0, 0}, [&](Walker& walker) {
                walker.ai->explosionCheck = c.explosionCheck;
                if (c.replacement) walker.ai->deadReplacement = Ragdoll();
                // An arrow already stuck in the walker's body, there to show whether death sets it
                // free before the body it hangs on is destroyed.
                GameObject* stuck = GameObject::Create("Arrow", &walker.body->transform());
                stuck->AddComponent<Rigidbody>()->isKinematic = true;
                stuck->AddComponent<BoxCollider>()->isTrigger = true;
                arrow = stuck->AddComponent<ArrowProjectile>();
                arrow->stuck = true;
            });
        };
        Play(0, 0);
        Ref<GameObject> root = w.root;
        // Moved and turned away from the default pose, so a ragdoll that did not copy the walker's
        // position and rotation would fail the comparison.
        w.root->transform().SetPosition({0, 0, 10});
        w.root->transform().SetEulerAngles({0, 30, 0});
        w.ai->Die();
        EXPECT_EQ(Constants::killCounter, 1);
        if (!c.replacement) {
            // Read before a frame is stepped, while the walker still exists. With no replacement
            // body the arrow keeps its parent.
            EXPECT_EQ(arrow->transform().parent(), &w.body->transform())
                << "released with a body only";
            StepFrames(1);
            EXPECT_FALSE(root);
            continue;
        }
        EXPECT_EQ(arrow->transform().parent(), nullptr);
        EXPECT_TRUE(arrow->falling);
        EXPECT_EQ(arrow->tag(), "Usable");
        ASSERT_TRUE(w.ai->dead);
        Transform& body = *w.ai->dead;
        EXPECT_EQ(body.position(), (Vector3{0, 0, 10}));
        EXPECT_EQ(body.rotation(), Quaternion::Euler(0, 30, 0));
        const Vector3 player = fpsPlayer->transform().position();
        // The blast direction is the line from player to walker with 2.5 added upward before
        // normalizing, so parts fly up and away. The chest push below uses the same line without
        // the lift.
        const Vector3 away = (Vector3{0, 0, 10} - player + Vector3::up() * 2.5f).normalized();
        const Vector3 back = (Vector3{0, 0, 10} - player).normalized();
        for (auto& part : body.gameObject().GetComponentsInChildren<Rigidbody>()) {
            SCOPED_TRACE(part->name());
            const Vector3 v = part->velocity;
            if (c.explosionCheck) {
                // The blast speed may lie anywhere from 4.5 to 7.5, so its bounds and direction
                // are checked instead of an exact vector.
                EXPECT_GE(v.magnitude(), 4.5f - 1e-4f);
                EXPECT_LE(v.magnitude(), 7.5f + 1e-4f);
                EXPECT_GT(Vector3::Dot(v.normalized(), away), 0.9999f);
            } else if (part->name() == "Chest") {
                EXPECT_NEAR((v - back * 10).magnitude(), 0, 1e-4f);
            } else {
                // Exactly zero holds because no physics step has run since the death, so gravity
                // has not acted yet.
                EXPECT_EQ(v, Vector3::zero());
            }
        }
        StepFrames(1);
        EXPECT_FALSE(root) << "the walker is gone by the end of the frame";
    }
}

TEST_F(EnemyDeathTest, AWalkerDiesOnceHoweverManyTimesItIsKilledBeforeItIsGone) {
    Walker w;
    level = [&] {
        MakeSpawner();
        w = MakeWalker({0, 0, 0}, [](Walker& walker) { walker.ai->deadReplacement = Ragdoll(); });
    };
    Play(0, 0);
    Mission(1, 2);  // this kill wins
    // The walker is still there until the frame ends, so a second Die in the same frame does reach
    // it and must change nothing.
    w.ai->Die();
    w.ai->Die();  // a second pellet of the same shot
    EXPECT_EQ(Constants::killCounter, 2);
    // MakeSpawner counts one walker as already created, so a single replacement brings the total
    // to 2 and a second one would make it 3.
    EXPECT_EQ(waves->totalEnemiesCreated, 2) << "one replacement asked for";
    EXPECT_EQ(CountLog("Game Complete called"), 1);
    StepFrames(1);
    int ragdolls = 0;
    // Each ragdoll has one body named "Chest", so counting those counts the ragdolls.
    for (auto& part : Object::FindObjectsOfType<Rigidbody>()) ragdolls += part->name() == "Chest";
    EXPECT_EQ(ragdolls, 1);
}

TEST_F(EnemyDeathTest, WalkersCountInTheEndlessModeToo) {
    Walker w;
    level = [&] {
        MakeSpawner();
        w = MakeWalker({0, 0, 0});
    };
    Play(7, 0);
    // Two kills plus this walker reach the target of 3, so the win is logged although map 7 does
    // not count soldiers.
    Mission(2, 3);
    w.ai->Die();
    EXPECT_EQ(Constants::killCounter, 3);
    EXPECT_EQ(Constants::tempKillCounter, 0) << "walkers leave the cover count alone";
    EXPECT_EQ(Constants::headShotCounter, 0);
    EXPECT_EQ(CountLog("Game Complete called"), 1);
}

TEST_F(EnemyDeathTest, SoldierDeathsCountByMapAndSide) {
    struct Case {
        const char* name;
        int map;
        bool companion;
        bool headShot;
        int kills;
        int headShots;
    };
    // A kill counts for an enemy outside map 7, and not for a companion. A head shot adds to its
    // own counter in each of these cases, even where the kill does not.
    const Case cases[] = {
        {"chapter, body", 0, false, false, 1, 0},  {"chapter, head", 2, false, true, 1, 1},
        {"endless, body", 7, false, false, 0, 0},  {"endless, head", 7, false, true, 0, 1},
        {"companion, body", 0, true, false, 0, 0}, {"companion, head", 0, true, true, 0, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FreshRun();
        Soldier s;
        level = [&] {
            s = QuietSoldier({0, 0, 0},
                             [&](Soldier& soldier) { soldier.health->isCompanion = c.companion; });
        };
        Play(c.map, 0);
        // With a target of 1 a single counted kill wins, so the expected number of kills is also
        // the expected number of win messages.
        Mission(0, 1);
        Constants::zombiesInCover = 5;
        (c.headShot ? s.head : s.chest)->Damage(500);
        EXPECT_EQ(Constants::killCounter, c.kills);
        EXPECT_EQ(Constants::tempKillCounter, c.kills);
        EXPECT_EQ(Constants::headShotCounter, c.headShots);
        EXPECT_EQ(CountLog("Game Complete called"), c.kills);
        EXPECT_EQ(Badge(true), c.headShot);
        EXPECT_EQ(Badge(false), !c.headShot);
        EXPECT_EQ(ui->isHeadShot, c.headShot);
        EXPECT_FALSE(ShotArrowShown()) << "the hit-direction arrow hides at every death";
        EXPECT_EQ(cubes, 1);
        EXPECT_EQ(coinEffects, 1);
        // The soldier was placed at height 0, so 2 is entirely the lift applied at death.
        EXPECT_FLOAT_EQ(s.root->transform().position().y, 2) << "raised for the coin effect";
        EXPECT_FALSE(s.health->enabled);
        EXPECT_FALSE(s.root->activeSelf());
    }
}

TEST_F(EnemyDeathTest, HitsOnADeadSoldierRepeatTheNoticeButNotTheKill) {
    Soldier s;
    level = [&] { s = QuietSoldier({0, 0, 0}); };
    Play(0, 0);
    Mission(0, 1);
    Constants::zombiesInCover = 5;
    s.head->Damage(500);
    ASSERT_EQ(Constants::killCounter, 1);
    // Lets the first notice run out, so a badge seen afterwards must come from the new hits.
    StepSeconds(3.1f);
    ASSERT_FALSE(Badge(true));

    s.head->Damage(10);  // the ragdoll's head
    s.chest->Damage(10);
    EXPECT_EQ(Constants::killCounter, 1);
    EXPECT_EQ(Constants::tempKillCounter, 1);
    // The killing shot made it 1 and the hit on the ragdoll's head makes it 2; the chest hit adds
    // nothing here.
    EXPECT_EQ(Constants::headShotCounter, 2) << "every head hit on the body counts one more";
    // Both badges are up because one late hit struck the head and the other the chest.
    EXPECT_TRUE(Badge(true));
    EXPECT_TRUE(Badge(false));
    EXPECT_EQ(CountLog("Game Complete called"), 1) << "the mission is won once";
    EXPECT_EQ(cubes, 1) << "the pick-up is left once";
}

TEST_F(EnemyDeathTest, TheLatestHitDecidesHeadShotOrKillShot) {
    struct Case {
        const char* name;
        bool firstOnHead;
        bool headShot;
    };
    // Two hits of 60: the first leaves the soldier alive and the second kills, so the place of the
    // second one decides the notice and the head shot count.
    for (const Case c :
         {Case{"head, then chest", true, false}, Case{"chest, then head", false, true}}) {
        SCOPED_TRACE(c.name);
        FreshRun();
        Soldier s;
        level = [&] { s = QuietSoldier({0, 0, 0}); };
        Play(0, 0);
        Mission(0, 9);
        Constants::zombiesInCover = 5;
        (c.firstOnHead ? s.head : s.chest)->Damage(60);
        EXPECT_FALSE(Badge(true) || Badge(false)) << "still alive";
        (c.firstOnHead ? s.chest : s.head)->Damage(60);
        EXPECT_EQ(Badge(true), c.headShot);
        EXPECT_EQ(Badge(false), !c.headShot);
        EXPECT_EQ(Constants::headShotCounter, c.headShot ? 1 : 0);
    }
}

TEST_F(EnemyDeathTest, ASoldiersEndRemovesItsCycleAndItsBodyAfterRealSeconds) {
    Soldier s;
    level = [&] {
        s = QuietSoldier({0, 0, 0}, [](Soldier& soldier) {
            soldier.ai->timeUntilBodyIsDestroyedAfterDeath = 2;
            // The cycle is attached in the setup callback, so it is already on the soldier when
            // the level starts and its removal at death can be checked.
            auto* cycle = soldier.root->AddComponent<customHideAndFireScript>();
            cycle->animation_script = soldier.animation;
            cycle->gun_script = soldier.gun;
        });
    };
    Play(0, 0);
    Mission(0, 9);
    Constants::zombiesInCover = 5;
    // Held as a Ref because the body destroys itself later and a plain pointer could not tell.
    Ref<GameObject> body = s.body;
    s.chest->Damage(500);
    // The components are checked after a frame, not straight after the hit.
    StepFrames(1);
    EXPECT_FALSE(s.root->GetComponent<customHideAndFireScript>());
    EXPECT_FALSE(s.root->GetComponent<SoldierAnimation>());
    // At a time scale of 0 scaled time stands still, so the body's 2 s must be measured in real
    // time: still there after 1.9 s, gone after 2.1 s.
    Time::SetTimeScale(0);  // a frozen results screen: bodies go all the same
    StepSeconds(1.9f);
    EXPECT_TRUE(body);
    StepSeconds(0.2f);
    EXPECT_FALSE(body);
}

TEST_F(EnemyDeathTest, SoldiersJoinTheTargetArrowUntilTheyDieCompanionsNever) {
    ArrowFollow* arrow = nullptr;
    Soldier enemy, friendly, late;
    level = [&] {
        arrow = Make("Arrow")->AddComponent<ArrowFollow>();
        enemy = QuietSoldier({0, 0, 10});
        friendly =
            QuietSoldier({0, 0, 5}, [](Soldier& s) { s.root->AddComponent<PlayerCompanion>(); });
    };
    Play(0, 0);
    Mission(0, 9);
    Constants::zombiesInCover = 5;
    EXPECT_EQ(enemy.ai->arrowFollow, arrow);
    EXPECT_EQ(friendly.ai->arrowFollow, arrow) << "it knows the arrow, the arrow ignores it";
    // Just the enemy is listed. The companion holds a reference to the arrow but never enters its
    // lists.
    ASSERT_EQ(arrow->Npcs.size(), 1u);
    EXPECT_EQ(arrow->Npcs[0], enemy.root);
    EXPECT_EQ(arrow->distance.size(), 1u);

    // A soldier made before the arrow finds it in its first frame.
    arrow->gameObject().SetActive(false);
    late = QuietSoldier({3, 0, 3});
    EXPECT_FALSE(late.ai->arrowFollow);
    arrow->gameObject().SetActive(true);
    StepFrames(1);
    EXPECT_EQ(late.ai->arrowFollow, arrow);
    EXPECT_EQ(arrow->Npcs.size(), 2u);

    enemy.chest->Damage(500);
    friendly.chest->Damage(500);
    // Checked without stepping a frame: the enemy leaves the lists in the hit that kills it. The
    // companion had no entry, so its death removes nothing and the late soldier stays.
    ASSERT_EQ(arrow->Npcs.size(), 1u);
    EXPECT_EQ(arrow->Npcs[0], late.root);
    EXPECT_EQ(arrow->distance.size(), 1u);
}

TEST_F(EnemyDeathTest, EveryEnemyShotTurnsTheHitDirectionArrowToTheShooter) {
    Soldier s;
    NpcDamage* npc = nullptr;
    level = [&] {
        MakeDummy({0, 0, 12});
        s = MakeSoldier({0, 0, 0}, [](Soldier&) {});
        npc = MakeNpc({20, 0, 0});
    };
    Play(0, 0);
    // Hidden first, so seeing it afterwards proves that a shot brought it up. The same is done
    // again before the NPC fires.
    shotArrow->direction->gameObject().SetActive(false);
    ASSERT_TRUE(StepUntil([&] { return s.gun->shotsFired > 0; }, 5));
    EXPECT_TRUE(ShotArrowShown());

    shotArrow->direction->gameObject().SetActive(false);
    // A marker value; if it is still there after the shot, the arrow was shown but not turned.
    shotArrow->rot = 1234;
    npc->ai->Shoot();
    EXPECT_TRUE(ShotArrowShown());
    EXPECT_NE(shotArrow->rot, 1234) << "turned toward the NPC";
}

TEST_F(EnemyDeathTest, KitNpcHealthBarShowsWhatIsLeftUntilTheKill) {
    NpcDamage* npc = nullptr;
    Image* bar = nullptr;
    level = [&] {
        npc = MakeNpc({0, 0, 10}, 80);
        bar = Make("Bar")->AddComponent<Image>();
        npc->HealthImage = bar;
    };
    Play(0, 0);
    Mission(0, 9);
    Constants::zombiesInCover = 5;
    EXPECT_FLOAT_EQ(npc->TotalHitPoints, 80);
    npc->ApplyDamage(20, Vector3::forward(), {}, nullptr, true, false);
    // 80 - 20 leaves 60, and 60 / 80 is 0.75. The following hit of 0 must leave that unchanged.
    EXPECT_FLOAT_EQ(bar->fillAmount, 0.75f);
    npc->ApplyDamage(0, Vector3::forward(), {}, nullptr, true, false);
    EXPECT_FLOAT_EQ(bar->fillAmount, 0.75f);
    // 100 is more than the 60 left, so this kills. The bar is not brought down to 0 by it.
    npc->ApplyDamage(100, Vector3::forward(), {}, nullptr, true, false);
    EXPECT_FLOAT_EQ(bar->fillAmount, 0.75f) << "a lethal hit leaves the bar as it was";
}

TEST_F(EnemyDeathTest, KitNpcDeathsCountOutsideTheEndlessModeAndShowTheirNotice) {
    struct Case {
        const char* name;
        int map;
        bool headShotShowing;
        int kills;
        bool killShot;
    };
    // On map 7 the notice appears but the kill is not counted. While a head shot notice is flagged
    // it is the other way round: the kill counts and the kill shot badge stays off.
    const Case cases[] = {{"chapter", 1, false, 1, true},
                          {"endless", 7, false, 0, true},
                          {"during a head shot", 0, true, 1, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FreshRun();
        Prefs::SetInt("soundPref", 1);
        NpcDamage* npc = nullptr;
        level = [&] {
            npc = MakeNpc({0, 0, 10});
            npc->dieSound = AudioClip::Create("npc-death", 1);
        };
        Play(c.map, 0);
        Mission(0, 1);
        Constants::zombiesInCover = 5;
        // Set by hand just before the kill, since these NPCs are damaged directly and not through
        // a hit on the head.
        ui->isHeadShot = c.headShotShowing;
        npc->ApplyDamage(500, Vector3::forward(), {}, nullptr, true, false);
        EXPECT_EQ(Constants::killCounter, c.kills);
        EXPECT_EQ(Constants::tempKillCounter, c.kills);
        EXPECT_EQ(Constants::headShotCounter, 0) << "counted by the hit step, not at death";
        EXPECT_EQ(Badge(false), c.killShot);
        EXPECT_EQ(CountLog("Game Complete called"), c.kills);
        EXPECT_FALSE(ShotArrowShown());
        EXPECT_EQ(Plays("npc-death"), 1);
    }
}

TEST_F(EnemyDeathTest, KitNpcDeathSoundFollowsTheSavedSwitch) {
    // The saved value doubles as the expected number of plays: 0 is silent and 1 plays the clip
    // once.
    for (int soundPref : {0, 1}) {
        SCOPED_TRACE("soundPref " + std::to_string(soundPref));
        FreshRun();
        Prefs::SetInt("soundPref", soundPref);
        NpcDamage* npc = nullptr;
        level = [&] {
            npc = MakeNpc({0, 0, 10});
            npc->dieSound = AudioClip::Create("npc-death", 1);
        };
        Play(0, 0);
        Mission(0, 9);
        Constants::zombiesInCover = 5;
        npc->ApplyDamage(500, Vector3::forward(), {}, nullptr, true, false);
        EXPECT_EQ(Plays("npc-death"), soundPref);
    }
}

TEST_F(EnemyDeathTest, DeadBodiesLeaveLootDissolveAndGo) {
    struct Case {
        const char* body;
        int dissolvedMaterials;
    };
    // A body named "Dead" dissolves its first material alone, while "REAPER Dead" dissolves both
    // at the same rate.
    for (const Case c : {Case{"Dead", 1}, Case{"REAPER Dead", 2}}) {
        SCOPED_TRACE(c.body);
        FreshRun();
        auto* loot = Make("Loot")->AddComponent<LootManager>();
        loot->loots = {Prefab{"Ammo", [](GameObject&) {}}};
        // Gives the loot manager a frame of its own before the level is played.
        StepFrames(1);
        NpcDamage* npc = nullptr;
        level = [&] {
            npc = MakeNpc({0, 0, 10});
            npc->deadReplacement =
                Prefab{c.body, [](GameObject& body) {
                           auto* removal = body.AddComponent<BodyRemoval>();
                           removal->bodyStayTime = 3;
                           GameObject* skin = GameObject::Create("Body", &body.transform());
                           auto* r = skin->AddComponent<SkinnedMeshRenderer>();
                           r->materials = {Material::Create("a"), Material::Create("b")};
                       }};
        };
        Play(0, 0);
        Mission(0, 9);
        Constants::zombiesInCover = 5;
        npc->ApplyDamage(500, Vector3::forward(), {}, nullptr, true, false);
        ASSERT_TRUE(npc->deadBody);
        // Taken from the NPC right after the kill, before any frame is stepped, because the killed
        // NPC itself goes away.
        Ref<GameObject> body = npc->deadBody;
        auto removal = body->GetComponent<BodyRemoval>();
        ASSERT_TRUE(removal->loot);
        EXPECT_EQ(removal->loot->name(), "Ammo(Clone)");
        // The loot appears 2 above the spot where the NPC stood.
        EXPECT_EQ(removal->loot->transform().position(), (Vector3{0, 2, 10}));

        // The body stays 3 s, so at 2 s it still exists with the dissolve under way, and the 1.1 s
        // further on take it past its end.
        StepSeconds(2);
        auto renderer = body->transform().Find("Body")->GetComponent<Renderer>();
        const float first = renderer->MaterialAt(0).GetFloat("_SliceAmount");
        EXPECT_GT(first, 0);
        EXPECT_FLOAT_EQ(renderer->MaterialAt(1).GetFloat("_SliceAmount"),
                        c.dissolvedMaterials == 2 ? first : 0);
        // The loot is remembered apart from the body, because the component that refers to it is
        // destroyed together with the body.
        Ref<GameObject> left = removal->loot;
        StepSeconds(1.1f);
        EXPECT_FALSE(body);
        EXPECT_TRUE(left) << "the loot stays";
    }
}

TEST_F(EnemyDeathTest, WithoutALootManagerBodiesLeaveNothing) {
    NpcDamage* npc = nullptr;
    // The body has the same removal component as in the loot test, but no LootManager is created,
    // so its loot reference must stay empty without an error.
    level = [&] {
        npc = MakeNpc({0, 0, 10});
        npc->deadReplacement =
            Prefab{"Dead", [](GameObject& body) { body.AddComponent<BodyRemoval>(); }};
    };
    Play(0, 0);
    Mission(0, 9);
    Constants::zombiesInCover = 5;
    npc->ApplyDamage(500, Vector3::forward(), {}, nullptr, true, false);
    ASSERT_TRUE(npc->deadBody);
    EXPECT_FALSE(npc->deadBody->GetComponent<BodyRemoval>()->loot);
}

TEST_F(EnemyDeathTest, ASoldiersHealthBarShowsWhatIsLeftAndItsHolderHidesAtDeath) {
    Soldier s;
    GameObject* holder = nullptr;
    Image* fill = nullptr;
    level = [&] {
        // Three levels: holder, canvas, fill. The soldier is handed the canvas alone, so the fill
        // image has to be found below it and the holder above it.
        holder = Make("BarHolder");
        GameObject* canvas = Make("BarCanvas", &holder->transform());
        fill = Make("Fill", &canvas->transform())->AddComponent<Image>();
        // Starts at a fifth, so a full bar after Play shows that the soldier set it.
        fill->fillAmount = 0.2f;
        s = QuietSoldier({0, 0, 0}, [&](Soldier& soldier) {
            // Set before the soldier starts, so 80 becomes the full value. The hit of 20 then
            // leaves 60 / 80 = 0.75, not the 0.8 that a base of 100 would give.
            soldier.health->health = 80;
            soldier.health->enemyHealthBar_Canvas = canvas;
        });
    };
    Play(0, 0);
    Mission(0, 9);
    Constants::zombiesInCover = 5;
    EXPECT_FLOAT_EQ(s.health->health_value_in_start, 80);
    EXPECT_FLOAT_EQ(fill->fillAmount, 1) << "a full bar to begin with";
    s.chest->Damage(20);
    EXPECT_FLOAT_EQ(fill->fillAmount, 0.75f);
    EXPECT_TRUE(holder->activeSelf());
    s.chest->Damage(100);
    // It is the canvas's parent that is switched off, which takes the whole bar with it.
    EXPECT_FALSE(holder->activeSelf());
}
