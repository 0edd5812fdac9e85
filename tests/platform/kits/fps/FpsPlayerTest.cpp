/*
 * Follows damage through the player, from the subtraction over the hooks and the clamp to the
 * death message, and checks the zoom state as well. The hooks write down what they see at their
 * place in that order, and a probe on the player's object counts the "Die" messages. ApplyDamage
 * does its work within the call, so those results are read at once, while zoom follows the input
 * only when frames are stepped. SetUp steps one frame, so the rig has started before a test
 * touches it.
 */
#include <gmock/gmock.h>

#include <cmath>
#include <limits>

#include "FpsKitTest.h"
#include "platform/kits/fps/DamageRelay.h"
#include "platform/media/AudioSource.h"

using ::testing::ElementsAre;

namespace {

// Notes every "Die" message its object gets.
class DeathProbe : public Behaviour {
public:
    COMPONENT(DeathProbe)
public:
    // Registers Die under its name, since the message finds its receivers by name and not by a C++
    // call.
    static void Describe(TypeBuilder<DeathProbe>& t) { t.Op("Die", &DeathProbe::Die); }
    void Die() { ++deaths; }
    int deaths = 0;
};

}  // namespace

class FpsPlayerTest : public FpsKitTest {
protected:
    void SetUp() override {
        FpsKitTest::SetUp();
        Ground();
        rig = MakePlayer();
        // The probe sits on the player's own object, because that is where the death message
        // arrives.
        probe = rig.object->AddComponent<DeathProbe>();
        StepFrames(1);
    }
    PlayerRig rig;
    DeathProbe* probe = nullptr;
};

TEST_F(FpsPlayerTest, TheDamageStepSubtractsThenHooksThenClampsThenReportsDeath) {
    // The revive rule of a game: at 0 or less while the offer is not up, add 10.
    const auto revive = [](FpsPlayer& p, float, Transform*, bool) {
        // The second condition decides, as 0 or less is always below 30. From -4 the player comes
        // back at 6, but from -10 it would only reach 0 and still die.
        if (p.hitPoints < 30 && p.hitPoints <= 0) p.hitPoints += 10;
    };
    struct Case {
        const char* name;
        float before, amount;
        // showBelowZero keeps the negative number visible but does not prevent the death.
        bool reviveRule, showBelowZero, invulnerable;
        // Empty in the ignored cases, because such a hit ends before the subtraction and the hook
        // does not run.
        std::vector<float> seen;  // hit points the hook saw
        float after;
        int deaths;
    };
    const std::vector<Case> cases = {
        {"an ordinary hit", 50, 10, false, false, false, {40}, 40, 0},
        {"the revive rule turns -4 into 6", 26, 30, true, false, false, {-4}, 6, 0},
        {"no rule: clamped at 0 and dead", 26, 30, false, false, false, {-4}, 0, 1},
        {"shown below zero", 26, 30, false, true, false, {-4}, -4, 1},
        {"already below 1: ignored", 0.5f, 10, false, false, false, {}, 0.5f, 0},
        {"invulnerable: ignored", 50, 10, false, false, true, {}, 50, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<float> seen;
        FpsPlayer& player = *rig.player;
        player.hitPoints = c.before;
        player.showHpBelowZero = c.showBelowZero;
        player.invulnerable = c.invulnerable;
        // Installed anew in each round, since it refers to that round's case and list.
        player.onHitSubtracted = [&](FpsPlayer& p, float amount, Transform* t, bool m) {
            seen.push_back(p.hitPoints);
            if (c.reviveRule) revive(p, amount, t, m);
        };
        // The probe lives through all the rounds, so its count has to start again.
        probe->deaths = 0;
        player.ApplyDamage(c.amount, nullptr, false);
        EXPECT_EQ(seen, c.seen);
        EXPECT_FLOAT_EQ(player.hitPoints, c.after);
        EXPECT_EQ(probe->deaths, c.deaths);
    }
}

TEST_F(FpsPlayerTest, TheEndHookSeesTheClampedValueBeforeTheDeathMessage) {
    std::vector<std::string> journal;
    GameObject* attacker = Make("Walker");
    rig.player->onHitSubtracted = [&](FpsPlayer& p, float amount, Transform* t, bool melee) {
        journal.push_back("hit " + std::to_string(static_cast<int>(p.hitPoints)) + " " +
                          std::to_string(static_cast<int>(amount)) + " " +
                          (t ? t->name() : "none") + (melee ? " melee" : ""));
    };
    rig.player->onDamageStepEnd = [&](FpsPlayer& p) {
        journal.push_back("end " + std::to_string(static_cast<int>(p.hitPoints)) + " deaths " +
                          std::to_string(probe->deaths));
    };
    rig.player->hitPoints = 20;
    rig.player->ApplyDamage(25, &attacker->transform(), true);
    // 20 - 25 gives the -5 seen before the clamp. The end hook then sees 0, and a death count
    // still at 0 shows that the message comes after it.
    EXPECT_THAT(journal, ElementsAre("hit -5 25 Walker melee", "end 0 deaths 0"));
    EXPECT_EQ(probe->deaths, 1);
}

TEST_F(FpsPlayerTest, TheDeathHandlerStopsMovementAndPlaysItsSoundUnderTheSwitch) {
    auto* source = rig.object->AddComponent<AudioSource>();
    rig.player->audioSource = source;
    rig.player->dieSound = AudioClip::Create("death", 1);
    for (int setting : {0, 1}) {
        SCOPED_TRACE(setting);
        Hooks().soundSwitch = [setting] { return setting; };
        // The previous death stopped the input. Without this the check below would pass in the
        // second round on a leftover state.
        rig.movement->ResumeInput();
        rig.player->hitPoints = 10;
        const int before = Plays("death");
        rig.player->ApplyDamage(10);
        EXPECT_EQ(Plays("death") - before, setting);
        EXPECT_TRUE(rig.movement->inputStopped);
    }
    // The input is still stopped from the last round, so holding forward must not move the player.
    const Vector3 at = rig.object->transform().position();
    rig.input->moveY = 1;
    StepSeconds(0.5f);
    EXPECT_NEAR(Vector3::Distance(rig.object->transform().position(), at), 0, 1e-4f);
}

TEST_F(FpsPlayerTest, TheRelayAndTheSharedInterfaceReachTheDamageStep) {
    std::vector<bool> hadAttacker;
    rig.player->onHitSubtracted = [&](FpsPlayer&, float, Transform* t, bool) {
        hadAttacker.push_back(t != nullptr);
    };
    GameObject* limb = Make("Hand", &rig.object->transform());
    auto* relay = limb->AddComponent<DamageRelay>();
    // The op is given only an amount, so the hook sees no attacker, and 100 - 12 leaves 88.
    EXPECT_TRUE(CallOp(*relay, "ApplyDamage", {12.0f}));
    EXPECT_FLOAT_EQ(rig.player->hitPoints, 88);

    Damageable* shared = FindDamageable(*limb);
    // The search starts at the hand but yields the player on its parent, not the relay on the hand
    // itself.
    ASSERT_EQ(shared, static_cast<Damageable*>(rig.player));
    shared->ApplyDamage(8, &limb->transform());
    EXPECT_FLOAT_EQ(rig.player->hitPoints, 80);
    // The relay's hit comes first without an attacker, then the direct call that names one.
    EXPECT_THAT(hadAttacker, ElementsAre(false, true));
}

TEST_F(FpsPlayerTest, ANonFiniteAmountIsRefusedWithALineNamingThePlayer) {
    ExpectError("FpsPlayer on 'Player': damage amount");
    // A NaN taken into the hit points would stay there, as each sum with it is NaN again and
    // comparisons such as "at or below 0" turn out false.
    rig.player->ApplyDamage(std::numeric_limits<float>::quiet_NaN());
    rig.player->ApplyDamage(std::numeric_limits<float>::infinity());
    EXPECT_FLOAT_EQ(rig.player->hitPoints, 100);
    // One line for each refused call, the NaN and the infinity.
    EXPECT_EQ(CountLog("damage amount"), 2);
}

TEST_F(FpsPlayerTest, ZoomFollowsTheInputAndTheImage) {
    GameObject* scope = Make("Scope");
    rig.player->zoomImage = scope;
    int left = 0;
    rig.player->onZoomLeft = [&](FpsPlayer&) { ++left; };
    rig.input->zoomHold = true;
    StepFrames(1);
    EXPECT_TRUE(rig.player->zoomed);
    EXPECT_TRUE(scope->activeSelf());
    EXPECT_TRUE(rig.movement->sprintBlocked);
    // A restart ends the zoom although the input is still held.
    rig.player->restarting = true;
    StepFrames(1);
    EXPECT_FALSE(rig.player->zoomed);
    EXPECT_FALSE(scope->activeSelf());
    EXPECT_EQ(left, 1);
    StepFrames(3);
    EXPECT_EQ(left, 1) << "the hook runs when the state is left, not while it stays left";
}
