/*
 * Follows damage from the hit boxes through shields and health to the death sequence, and checks
 * the reactions of a soldier that survives. Hit boxes scale a hit and pass it to the health
 * component, where shields absorb it first. Death runs through hooks whose order the tests record
 * in a journal. Several results hold only within one frame or after a delay, so the steps between
 * hits are part of each test.
 */
#include "platform/kits/tactical/SoldierHealth.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "EngineFixture.h"
#include "SoldierRig.h"
#include "platform/ui/Image.h"

using ::testing::ElementsAre;

namespace {

// Writes the messages its object receives into a journal.
class DeathProbe : public Behaviour {
    COMPONENT(DeathProbe)
public:
    // Registers the method under the name by which the message is sent; without it the probe would
    // not be found.
    static void Describe(TypeBuilder<DeathProbe>& t) { t.Op("OnAIDeath", &DeathProbe::OnAIDeath); }
    std::vector<std::string>* journal = nullptr;
    // The journal must be set before the message arrives, as it is used without a check.
    void OnAIDeath() { journal->push_back("OnAIDeath"); }
};

}  // namespace

class SoldierHealthTest : public EngineFixture {
protected:
    Soldier Quiet(float health = 100, float shields = 0) {
        return MakeSoldier({0, 0, 0}, [=](Soldier& s) {
            s.target->seeksEnemies = false;
            s.gun->isWaitToFire = true;
            // Set before the soldier wakes, so that the starting shields also become the maximum
            // that maxShields() reports.
            s.health->health = health;
            s.health->shields = shields;
        });
    }
};

TEST_F(SoldierHealthTest, ShieldsTakeTheHitsFirst) {
    Soldier s = Quiet(100, 30);
    struct Hit {
        float damage;
        float shields;
        float health;
    };
    // From 30 shields, the first 20 leaves 10. The second takes those 10 and passes 10 on to
    // health, giving 90. The third meets no shield and leaves 40.
    const Hit hits[] = {{20, 10, 100}, {20, 0, 90}, {50, 0, 40}};
    for (const Hit& h : hits) {
        s.health->Damage(h.damage, false);
        EXPECT_FLOAT_EQ(s.health->shields, h.shields);
        EXPECT_FLOAT_EQ(s.health->health, h.health);
    }
    EXPECT_FLOAT_EQ(s.health->maxShields(), 30);
    EXPECT_TRUE(s.health->enabled);
}

TEST_F(SoldierHealthTest, ShieldsComeBackOnlyAfterAQuietSpell) {
    Soldier s = MakeSoldier({0, 0, 0}, [](Soldier& s) {
        s.target->seeksEnemies = false;
        s.health->shields = 20;
        s.health->shieldRegenRate = 10;
        s.health->shieldRegenDelay = 1;
    });
    s.health->Damage(20, false);
    StepSeconds(0.9f);
    EXPECT_FLOAT_EQ(s.health->shields, 0);
    // 1.5 s after the hit, less the delay of 1 s, gives 0.5 s at 10 per second, so about 5. The
    // tolerance allows for whole frames.
    StepSeconds(0.6f);
    EXPECT_NEAR(s.health->shields, 5, 0.5f);
    // Enough time for 30 more, so this shows that regeneration stops at the starting 20.
    StepSeconds(3);
    EXPECT_FLOAT_EQ(s.health->shields, 20);
    EXPECT_FLOAT_EQ(s.health->health, 100);
}

TEST_F(SoldierHealthTest, ASoldierDiesOnceThroughEveryStepInOrder) {
    std::vector<std::string> journal;
    auto note = [&](const char* step) {
        // The generic parameter lets one helper serve hooks with different argument types. The
        // step is captured by value because the parameter is gone once note returns.
        return [&journal, step](auto&) { journal.push_back(step); };
    };
    GameObject* holder = GameObject::Create("BarHolder");
    GameObject* bar = GameObject::Create("Bar", &holder->transform());
    Image* fill = bar->AddComponent<Image>();
    GameObject* arrow = GameObject::Create("Arrow");
    Soldier s = MakeSoldier({0, 0, 0}, [&](Soldier& s) {
        s.target->seeksEnemies = false;
        s.health->enemyHealthBar_Canvas = bar;
        s.health->onDeath.AddListener([&] { journal.push_back("death event"); });
        s.health->collidersToEnable.push_back(s.chest->gameObject().GetComponent<Collider>());
        // Starts disabled, so finding it enabled after death proves that collidersToEnable was
        // applied.
        s.chest->gameObject().GetComponent<Collider>()->enabled = false;
        s.root->AddComponent<DeathProbe>()->journal = &journal;
        s.ai->timeUntilBodyIsDestroyedAfterDeath = 2;
        s.ai->arrowFollow = arrow->AddComponent<DeathProbe>();
    });
    s.health->onDeathCheckStart = note("start");
    s.health->onDeathSpawns = note("spawns");
    s.health->onKillAI = note("kill");
    s.ai->onUnregisterArrow = note("unregister");
    s.health->onCountDeath = note("count");
    s.ai->onKillAI = note("ai kill");
    s.health->onDeathCheckEnd = note("end");

    s.health->Damage(40, false);
    // 60 of 100 health left.
    EXPECT_FLOAT_EQ(fill->fillAmount, 0.6f);
    EXPECT_TRUE(journal.empty());

    s.head->Damage(70);
    EXPECT_THAT(journal, ElementsAre("start", "death event", "spawns", "kill", "unregister",
                                     "count", "OnAIDeath", "ai kill", "end"));
    EXPECT_TRUE(s.health->isHeadShot);
    EXPECT_TRUE(s.health->ispawing);
    EXPECT_FALSE(s.health->enabled);
    EXPECT_FALSE(s.gun->enabled);
    EXPECT_FALSE(s.root->activeSelf());
    // Death hides the parent of the bar, not just the bar itself.
    EXPECT_FALSE(holder->activeSelf());
    EXPECT_TRUE(s.chest->gameObject().GetComponent<Collider>()->enabled);
    // No longer kinematic, the parts are moved by physics and the body can fall as a ragdoll.
    for (SoldierHitBox* box : {s.chest, s.head})
        EXPECT_FALSE(box->gameObject().GetComponent<Rigidbody>()->isKinematic);

    // A hit on the ragdoll runs the death check again, but the soldier is only killed once.
    journal.clear();
    s.chest->Damage(5);
    // Spawns, OnAIDeath and the AI's own kill hook are missing, as they happen once per soldier.
    // The other hooks can be called again after death.
    EXPECT_THAT(journal, ElementsAre("start", "death event", "kill", "unregister", "count", "end"));
    EXPECT_FALSE(s.health->isHeadShot) << "the latest hit decides";

    StepFrames(1);
    // Asked through the root, because the pointers kept in the rig's struct are stale once the
    // components are removed.
    EXPECT_FALSE(s.root->GetComponent<SoldierAnimation>());
    EXPECT_FALSE(s.root->GetComponent<SoldierTarget>());
    // A Ref notices that its object was destroyed; the raw pointer in the struct would not.
    Ref<GameObject> body = s.body;
    StepSeconds(1.5f);
    EXPECT_TRUE(body);
    StepSeconds(1);
    EXPECT_FALSE(body) << "the body is removed after timeUntilBodyIsDestroyedAfterDeath";
}

TEST_F(SoldierHealthTest, HitBoxesScaleTheDamageAndTellTheHead) {
    struct Case {
        const char* what;
        bool head;
        bool push;
        float expectedHealth;
        bool headShot;
    };
    // A hit of 10 on the head counts three times, leaving 70. A blast is scaled in the same way
    // but does not count as a head shot.
    const Case cases[] = {
        {"head", true, false, 70, true},
        {"chest", false, false, 90, false},
        {"blast on the head", true, true, 70, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        RestartEngine();
        Soldier s = Quiet();
        s.head->damageMultiplyer = 3;
        SoldierHitBox* box = c.head ? s.head : s.chest;
        if (c.push) {
            box->Damage(10, 5, {0, 0, 1});
        } else {
            box->Damage(10);
        }
        EXPECT_FLOAT_EQ(s.health->health, c.expectedHealth);
        EXPECT_EQ(s.health->isHeadShot, c.headShot);
        // Read before any frame is stepped, and it holds the scaled damage: 30 for the head, 10
        // for the chest.
        EXPECT_FLOAT_EQ(box->damageTakenThisFrame, 100 - c.expectedHealth);
    }
}

TEST_F(SoldierHealthTest, ABlastReachingSeveralSingleBoxHitBoxesDamagesOnce) {
    Soldier s = Quiet();
    for (SoldierHitBox* box : {s.chest, s.head}) box->canDoSingleHealthBoxDamage = true;
    s.chest->Damage(10, 5, {0, 0, 1});
    s.head->Damage(10, 5, {0, 0, 1});
    // Both boxes were reached in one frame, so 10 is taken once. After the next frame a new blast
    // counts again.
    EXPECT_FLOAT_EQ(s.health->health, 90);
    StepFrames(1);
    s.head->Damage(10, 5, {0, 0, 1});
    EXPECT_FLOAT_EQ(s.health->health, 80);
}

TEST_F(SoldierHealthTest, DamageThatIsNotANumberOfZeroOrMoreIsRefused) {
    Soldier s = Quiet();
    // NaN compares false with every number, so a test for negative values alone would let it
    // through.
    for (float bad : {-5.0f, std::nanf("")}) {
        ExpectError("SoldierHealth on 'Soldier' was given the damage");
        // Passes the head shot flag as true, to show that a refused hit does not change that state
        // either.
        s.health->Damage(bad, true);
        EXPECT_FLOAT_EQ(s.health->health, 100);
        EXPECT_FALSE(s.health->isHeadShot);
    }
    EXPECT_EQ(CountLog("SoldierHealth on 'Soldier' was given the damage"), 2);
}

TEST_F(SoldierHealthTest, AHeavyHitStaggersAndALightOneMayDodge) {
    Soldier s = Quiet();
    s.health->staggerDamage = 40;
    s.health->staggerTime = 0.5f;
    s.health->Damage(45, false);
    EXPECT_TRUE(s.agent->isStopped);
    EXPECT_TRUE(s.ai->IsBusy());
    StepSeconds(0.6f);
    EXPECT_FALSE(s.agent->isStopped);

    // The rig turns dodging off; a chance of 1 makes it certain here.
    s.ai->dodgeChance = 1;
    s.ai->dodgeDistance = 2;
    s.health->Damage(5, false);
    ASSERT_TRUE(s.agent->hasPath());
    // The soldier stands at the origin facing +z, so a side-step changes only x. Either side is
    // allowed.
    EXPECT_NEAR(std::fabs(s.agent->destination().x), 2, 1e-4f) << "a side-step, not a retreat";
    EXPECT_NEAR(s.agent->destination().z, 0, 1e-4f);
    s.health->Damage(5, false);
    EXPECT_TRUE(s.ai->IsBusy()) << "one dodge at a time";
}
