/*
 * Checks what hurts the player, the pads and the enemies: hit point tables, collision zones, small
 * physics components and the slow projectile. Zones are exercised with real falls: DropOnto lets
 * one ball drop repeatedly and the physics steps deliver the collisions. Projectile tests build a
 * BulletMover by hand, launch it with BulletFired and step frames until it has killed, arrived or
 * flown past. Tests that need a player and a mission call Play first, after storing a level
 * builder where they need extra objects.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "MissionEnemiesFixture.h"
#include "mission/ATTACKDEAD.h"
#include "mission/BODYDESTORY.h"
#include "mission/BulletMover.h"
#include "mission/DEAD.h"
#include "mission/DESTORY.h"
#include "mission/EnemyHealthBar.h"
#include "mission/bullet_speed.h"
#include "mission/enterthedead.h"
#include "mission/playerHealth.h"
#include "platform/media/Animator.h"
#include "platform/media/AudioSource.h"
#include "platform/ui/Slider.h"

class DamageZonesTest : public MissionEnemiesFixture {
protected:
    // A ball dropped from 2 m onto `target`, `times` times over.
    void DropOnto(GameObject& target, int times) {
        // A Ref tests false once its object is destroyed, so the ball is made on first use, reused
        // between drops, and made again if it was lost with an earlier run.
        if (!ball) {
            ball = Make("Ball");
            ball->AddComponent<SphereCollider>()->SetRadius(0.25f);
            ball->AddComponent<Rigidbody>();
        }
        auto body = ball->GetComponent<Rigidbody>();
        for (int i = 0; i < times; ++i) {
            // Each round starts from rest at the same height. A fall of 2 m takes roughly 0.6 s
            // under standard gravity, so 1.5 s leaves time to land before the next drop.
            body->transform().SetPosition(target.transform().position() + Vector3{0, 2, 0});
            body->velocity = Vector3::zero();
            StepSeconds(1.5f);
        }
    }
    BulletMover* MakeProjectile(Vector3 at) {
        GameObject* object = Make("BulletCam");
        object->transform().SetPosition(at);
        auto* trigger = object->AddComponent<SphereCollider>();
        trigger->SetRadius(0.05f);
        // A kinematic trigger is moved by its script and reports overlaps without being pushed
        // back, so the flight path stays exact.
        trigger->isTrigger = true;
        object->AddComponent<Rigidbody>()->isKinematic = true;
        object->AddComponent<AudioSource>()->playOnAwake = false;
        auto* mover = object->AddComponent<BulletMover>();
        mover->deathSound = AudioClip::Create("bullet-death", 1);
        mover->blood = Prefab{"Blood", [](GameObject&) {}};
        Make("Bullet", &object->transform());
        Make("Camera", &object->transform())->AddComponent<Animator>()->AddBool("Finish");
        Make("Laser", &object->transform());
        return mover;
    }
    Ref<GameObject> ball;

    static bool ChildShown(BulletMover& m, const char* name) {
        // Reads the child's own flag. The child must exist, because the result of Find is used
        // directly.
        return m.transform().Find(name)->gameObject().activeSelf();
    }
};

TEST_F(DamageZonesTest, PlayerHitPointsFollowTheMapAndTheLevel) {
    struct Case {
        int map;
        int levelIndex;
        float hitPoints;
    };
    // Maps 0, 2 and 5 read the table, which holds 100 + 10 * index: index 3 gives 130 and index 12
    // gives 220. On map 7 the table is ignored, so index 3 gives 100 instead of 130.
    const Case cases[] = {{0, 3, 130},  {2, 12, 220}, {5, 14, 240},  // the level table decides
                          {7, 12, 350}, {7, 13, 350}, {7, 14, 400}, {7, 3, 100}};
    for (const Case& c : cases) {
        SCOPED_TRACE("map " + std::to_string(c.map) + ", level index " +
                     std::to_string(c.levelIndex));
        FreshRun();
        playerHealth* health = nullptr;
        Slider* expectedSlider = nullptr;
        level = [&] {
            GameObject* bar = Make("HealthBar");
            // The bar stays inactive while its components and table are filled in, so its start-up
            // code does not meet a missing player or an empty table.
            bar->SetActive(false);
            auto* slider = bar->AddComponent<Slider>();
            health = bar->AddComponent<playerHealth>();
            health->player = fpsPlayer->GetComponent<FpsPlayer>();
            for (int l = 0; l < 20; ++l) health->playerHealth_Levels.push_back(100 + 10 * l);
            bar->SetActive(true);
            expectedSlider = slider;
        };
        Play(c.map, c.levelIndex);
        EXPECT_EQ(health->healthSlider, expectedSlider) << "the slider on the same object";
        FpsPlayer& player = *health->player;
        EXPECT_FLOAT_EQ(player.hitPoints, c.hitPoints);
        EXPECT_FLOAT_EQ(health->healthSlider->maxValue, c.hitPoints);
        // The slider follows in the next frame: with 350 points, a hit of 40 has to leave it at
        // 310.
        player.ApplyDamage(40, nullptr, false);
        StepFrames(1);
        EXPECT_FLOAT_EQ(health->healthSlider->value, c.hitPoints - 40);
    }
}

TEST_F(DamageZonesTest, AShortHitPointTableIsAnErrorAndKeepsThePlayersOwn) {
    playerHealth* health = nullptr;
    level = [&] {
        GameObject* bar = Make("HealthBar");
        bar->SetActive(false);
        health = bar->AddComponent<playerHealth>();
        health->player = fpsPlayer->GetComponent<FpsPlayer>();
        // This bar has no Slider of its own, so one from another object is assigned.
        health->healthSlider = Make("Slider")->AddComponent<Slider>();
        health->playerHealth_Levels = {150, 160};
        bar->SetActive(true);
    };
    // The error is announced before Play because the table is read while the level starts. Index
    // 13 lies past the two entries, and the player keeps 350, the same value that map 7 gives at
    // this index.
    ExpectError("playerHealth_Levels has no entry 13 (it holds 2)");
    Play(3, 13);
    EXPECT_FLOAT_EQ(health->player->hitPoints, 350);
    EXPECT_FLOAT_EQ(health->healthSlider->maxValue, 350);
}

TEST_F(DamageZonesTest, DeadHidesItsPlayerOnTheFourthCollision) {
    GameObject* pad = Make("Pad");
    pad->SetTag("Player");
    pad->AddComponent<BoxCollider>()->SetSize({4, 0.2f, 4});
    GameObject* shown = Make("Shown");
    auto* look = shown->AddComponent<Renderer>();
    auto* dead = pad->AddComponent<DEAD>();
    dead->Player = shown;
    DropOnto(*pad, 3);
    // Three collisions take 15 of the 20 points, 5 each. The object is still shown at 5 and
    // disappears with the next hit.
    EXPECT_EQ(dead->health, 5);
    EXPECT_TRUE(shown->activeSelf());
    EXPECT_EQ(look->material().color, Color::blue());
    DropOnto(*pad, 1);
    EXPECT_FALSE(shown->activeSelf());

    // Not tagged "Player": collisions change nothing.
    GameObject* other = Make("Other");
    other->AddComponent<BoxCollider>()->SetSize({4, 0.2f, 4});
    // Twenty metres away, so the ball dropped here cannot touch the first pad, which is 4 m wide.
    other->transform().SetPosition({20, 0, 0});
    auto* idle = other->AddComponent<DEAD>();
    idle->Player = Make("Kept");
    DropOnto(*other, 1);
    EXPECT_EQ(idle->health, 20);
}

TEST_F(DamageZonesTest, EnterTheDeadHidesItsPlayerWhenTaggedLowerCasePlayer) {
    // The tag is that of the pad itself and its case matters: "player" hides the object and
    // "Player" does not, the reverse of what DEAD reacts to.
    for (const char* tag : {"player", "Player"}) {
        SCOPED_TRACE(tag);
        FreshRun();
        GameObject* pad = Make("Pad");
        pad->SetTag(tag);
        pad->AddComponent<BoxCollider>()->SetSize({4, 0.2f, 4});
        auto* zone = pad->AddComponent<enterthedead>();
        zone->player = Make("Hidden");
        DropOnto(*pad, 1);
        EXPECT_EQ(zone->player->activeSelf(), std::string(tag) != "player");
    }
}

TEST_F(DamageZonesTest, AttackDeadHurtsOnlyThePlayer) {
    Play(0, 0);
    GameObject* spikes = Make("Spikes");
    spikes->transform().SetPosition({0, 0, 30});
    spikes->AddComponent<BoxCollider>()->SetSize({4, 0.2f, 4});
    spikes->AddComponent<ATTACKDEAD>()->damage = 15;
    // The player falls onto the spikes; a crate falls on them too.
    FpsPlayer& player = *fpsPlayer->GetComponent<FpsPlayer>();
    fpsPlayer->AddComponent<SphereCollider>()->SetRadius(0.25f);
    fpsPlayer->AddComponent<Rigidbody>();
    fpsPlayer->transform().SetPosition({0, 2, 30});
    GameObject* crate = Make("Crate");
    crate->AddComponent<SphereCollider>()->SetRadius(0.25f);
    crate->AddComponent<Rigidbody>();
    // The crate lands on the same spikes, which reach from -2 to 2 along x, but far enough aside
    // not to touch the player.
    crate->transform().SetPosition({1.5f, 2, 30});
    StepSeconds(1.5f);
    // One hit of 15 leaves 85 of 100. A crate that counted as well would push the value lower.
    EXPECT_FLOAT_EQ(player.hitPoints, 85);
}

TEST_F(DamageZonesTest, SmallPhysicsComponents) {
    GameObject* thrown = Make("Thrown");
    auto* body = thrown->AddComponent<Rigidbody>();
    // Gravity starts off, so finding it on later shows that bullet_speed switched it on.
    body->useGravity = false;
    thrown->AddComponent<SphereCollider>();
    thrown->AddComponent<bullet_speed>()->rb = body;
    StepSeconds(0.5f);
    EXPECT_TRUE(body->useGravity);
    EXPECT_GT(body->velocity.z, 5) << "pushed along the world's forward axis";

    GameObject* doomed = Make("Doomed");
    Ref<GameObject> watched = doomed;
    GameObject* timer = Make("Timer");
    // The target is assigned while the timer is inactive, so its countdown starts with obj set.
    // The checks at 1.9 s and 2.1 s bracket a delay of 2 s.
    timer->SetActive(false);
    timer->AddComponent<DESTORY>()->obj = doomed;
    timer->SetActive(true);
    StepSeconds(1.9f);
    EXPECT_TRUE(watched);
    StepSeconds(0.2f);
    EXPECT_FALSE(watched);

    GameObject* ragdoll = Make("Ragdoll");
    auto* part = ragdoll->AddComponent<Rigidbody>();
    part->isKinematic = true;
    auto* blaster = Make("Blaster")->AddComponent<BODYDESTORY>();
    blaster->rb = part;
    // The body must be released by the call itself, as no frame is stepped before the check.
    blaster->blaster();
    EXPECT_FALSE(part->isKinematic);

    Make("Bar")->AddComponent<EnemyHealthBar>();
    EXPECT_TRUE(EnemyHealthBar::instance);
}

TEST_F(DamageZonesTest, TheProjectileFliesSlowThenFastAndFinishesNearItsTarget) {
    Play(0, 0);
    BulletMover* mover = MakeProjectile({0, 50, 0});
    StepFrames(2);
    EXPECT_EQ(mover->transform().position(), (Vector3{0, 50, 0})) << "idle until launched";
    mover->BulletFired({0, 50, 20});
    EXPECT_TRUE(mover->fire);
    EXPECT_FLOAT_EQ(mover->targetDistance, 20);

    StepFrames(1);
    // The first stretch runs at 10 units per second, so one frame of 1/60 s moves it about 0.167.
    EXPECT_NEAR(mover->transform().position().z, 10.0f / 60, 1e-4f);
    EXPECT_GT(Vector3::Dot(mover->transform().forward(), Vector3::forward()), 0.9999f);
    // From 20 units away the slow stretch takes about a second to bring the distance down to 10.
    // The faster pace of 28 units per second is then measured over a full frame of its own.
    ASSERT_TRUE(StepUntil([&] { return mover->distance <= 10; }, 2));
    const float before = mover->transform().position().z;
    StepFrames(1);
    EXPECT_NEAR(mover->transform().position().z - before, 28.0f / 60, 1e-4f);

    // Set in the first frame whose distance, measured before its move, is below 2.
    auto finish = mover->transform().Find("Camera")->GetComponent<Animator>();
    // The frame limit ends the loop even if the projectile never gets close.
    for (int frame = 0; frame < 60 && mover->distance >= 2; ++frame) {
        EXPECT_FALSE(finish->GetBool("Finish")) << "at " << mover->distance;
        StepFrames(1);
    }
    ASSERT_LT(mover->distance, 2);
    EXPECT_TRUE(finish->GetBool("Finish"));
    // A frame covers about 0.467 units, so the first distance below 2 must still be above 1.533. A
    // smaller one would mean that an earlier frame had been missed.
    EXPECT_GT(mover->distance, 2 - 28.0f / 60) << "the first such frame";
}

TEST_F(DamageZonesTest, TheProjectileKillsWhatItFliesInto) {
    struct Case {
        const char* name;
        bool walker;
        const char* tag;  // of the collider met
        bool kills;
        // Killing and impact are separate results: walker gear is lethal but leaves the projectile
        // flying, with no blood and no sound.
        bool impact;
        bool soundOn = true;
    };
    const Case cases[] = {
        {"walker body", true, "Flesh", true, true},
        {"walker head", true, "Head", true, true},
        {"walker gear", true, "Untagged", true, false},
        {"kit NPC body", false, "Flesh", true, true},
        {"kit NPC gear", false, "Untagged", false, false},
        {"kit NPC body, sound off: a silent impact", false, "Flesh", true, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FreshRun();
        Prefs::SetInt("soundPref", c.soundOn ? 1 : 0);
        level = [this] { MakeSpawner(); };
        Play(0, 0);
        Mission(0, 9);
        Constants::zombiesInCover = 99;
        Collider* met = nullptr;
        NpcDamage* npc = nullptr;
        Walker w;
        if (c.walker) {
            // The walker must stand still, or it would leave the line of flight before the
            // projectile arrives.
            w = MakeWalker({0, 0, 10}, [](Walker& walker) { walker.path->moveOnStart = false; });
            met = w.body;
        } else {
            npc = MakeNpc({0, 0, 10});
            met = npc->GetComponent<Collider>().Get();
        }
        met->gameObject().SetTag(c.tag);
        // The raw pointer dangles once the NPC is destroyed; the Ref can still be asked whether it
        // is there.
        Ref<NpcDamage> npcLeft = npc;
        BulletMover* mover = MakeProjectile({0, 1, 0});
        Ref<GameObject> projectile = &mover->gameObject();
        // The aim point lies 10 units behind the victim, so a projectile that is not stopped flies
        // on through it.
        mover->BulletFired({0, 1, 20});
        // Ends with a kill, or once the distance drops below 9. That puts the projectile beyond z
        // = 11, past the victim at 10, which is how the harmless gear case ends.
        ASSERT_TRUE(
            StepUntil([&] { return Constants::killCounter > 0 || mover->distance < 9; }, 3));
        StepFrames(2);
        EXPECT_EQ(Constants::killCounter, c.kills ? 1 : 0);
        if (!c.walker) {
            EXPECT_EQ(!npcLeft, c.kills) << "a killed NPC is gone";
        }
        EXPECT_EQ(ChildShown(*mover, "Bullet"), !c.impact);
        EXPECT_EQ(ChildShown(*mover, "Laser"), !c.impact);
        EXPECT_EQ(Plays("bullet-death"), c.impact && c.soundOn ? 1 : 0);
        if (!c.walker) {
            // The search accepts just a line that reads exactly "Npc"; a longer line containing
            // the name is not enough.
            const std::vector<std::string> named = LogLinesWith("Npc");
            EXPECT_NE(std::find(named.begin(), named.end(), "Npc"), named.end())
                << "the collider met is named in the log";
        }
        Ref<GameObject> blood = GameObject::Find("Blood(Clone)");
        EXPECT_EQ(static_cast<bool>(blood), c.impact);
        // With the two frames before it this passes the blood's half second; the further 1.5 s
        // bring the total just over the 2 s after which the projectile goes.
        StepSeconds(0.6f);
        EXPECT_FALSE(GameObject::Find("Blood(Clone)")) << "the blood goes after half a second";
        StepSeconds(1.5f);
        EXPECT_EQ(static_cast<bool>(projectile), !c.impact) << "gone 2 s after the impact";
    }
}
