/*
 * Drives NPCs through hunting, sight, patrol, damage and death in a stepped scene, and reads the
 * outcome from their public fields. Damage enters through NpcDamage, directly or by way of a
 * LocationDamage on a child object, while movement and shooting are read from the NpcAi reached
 * through its ai field. Hooks set by a test record the state at the moment they run, which is how
 * the order of steps is checked. Effects of a hit are mostly read before any frame is stepped,
 * because a killed NPC's object is gone once the frame ends.
 */
#include <gmock/gmock.h>

#include "FpsKitTest.h"
#include "platform/kits/fps/ArrowProjectile.h"
#include "platform/kits/fps/LocationDamage.h"
#include "platform/media/AudioSource.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"

using ::testing::ElementsAre;

namespace {

// Gives the death journal readable stage names. The switch has no default, so a value outside the
// four stages ends at "?" and would show up as a mismatch in the journal.
const char* StageName(NpcDeathStage stage) {
    switch (stage) {
        case NpcDeathStage::BeforeRagdoll:
            return "before ragdoll";
        case NpcDeathStage::AfterRagdoll:
            return "after ragdoll";
        case NpcDeathStage::AfterDeathSound:
            return "after sound";
        case NpcDeathStage::AfterRemoval:
            return "after removal";
    }
    return "?";
}

// A ragdoll: a root with two limbs, each a rigid body.
Prefab Ragdoll() {
    return Prefab{"Ragdoll", [](GameObject& root) {
                      // The chest sits at 1.2 and the head at 1.7, since the height grows by 0.5
                      // after each limb.
                      float height = 1.2f;
                      for (const char* limb : {"Chest", "Head"}) {
                          GameObject* part = GameObject::Create(limb, &root.transform());
                          part->transform().SetLocalPosition({0, height, 0});
                          height += 0.5f;
                          part->AddComponent<SphereCollider>()->SetRadius(0.2f);
                          // Without gravity a limb gains no falling speed, so the velocity the
                          // impulse test reads comes from the push.
                          part->AddComponent<Rigidbody>()->useGravity = false;
                      }
                  }};
}

}  // namespace

class NpcTest : public FpsKitTest {
protected:
    void SetUp() override {
        FpsKitTest::SetUp();
        Ground();
    }
    // The default direction is +z, the way a shot from the origin travels to an NPC placed further
    // along z. The fourth argument is null here, whereas the backstab test passes the knife's
    // transform there.
    void Hit(NpcDamage& npc, float damage, Vector3 direction = Vector3::forward()) {
        npc.ApplyDamage(damage, direction, {0, 1.8f, 0}, nullptr, true, false);
    }
};

TEST_F(NpcTest, AHuntingNpcClosesInAndShootsThePlayer) {
    PlayerRig rig = MakePlayer();
    NpcDamage* npc = MakeNpc({0, 0, 40});
    NpcAi& ai = *npc->ai;
    ai.shotDamage = 5;
    ai.shotRate = 0.5f;
    int shotHooks = 0;
    std::vector<float> hpAtShot;
    ai.onShot = [&](NpcAi&) {
        ++shotHooks;
        // Captures the player's health as each shot begins, so the first entry can show that the
        // hook precedes the damage.
        hpAtShot.push_back(rig.player->hitPoints);
    };
    // Starts the chase directly, so the result does not depend on the NPC noticing the player
    // first.
    ai.HuntPlayer();
    StepSeconds(3);
    const float distance =
        Vector3::Distance(ai.transform().position(), rig.object->transform().position());
    EXPECT_LT(distance, 30) << "ran toward the player";
    StepSeconds(7);
    // The NPC must come to rest at keepDistance and not run on into the player.
    EXPECT_NEAR(Vector3::Distance(ai.transform().position(), {0, 0, 0}), ai.keepDistance, 0.1f);
    ASSERT_GT(ai.shotsFired, 3);
    EXPECT_EQ(shotHooks, ai.shotsFired);
    // The sum holds only if every counted shot lands once: four shots, for example, leave 100 - 5
    // * 4 = 80.
    EXPECT_FLOAT_EQ(rig.player->hitPoints, 100 - 5.0f * ai.shotsFired);
    EXPECT_FLOAT_EQ(hpAtShot.front(), 100) << "the hook runs before the shot";
}

TEST_F(NpcTest, AWallBetweenThemBlocksSightAndShots) {
    PlayerRig rig = MakePlayer();
    Box("Wall", {0, 1.5f, 4}, {10, 3, 0.5f});
    NpcDamage* npc = MakeNpc({0, 0, 15});
    StepSeconds(2);
    EXPECT_FALSE(npc->ai->huntPlayer) << "cannot see through the wall";
    // Sight has failed, so the hunt is forced to make the NPC fire. shotsFired then rises while
    // health stays at 100, which shows that it counts shots that hit nothing of the player as
    // well.
    npc->ai->HuntPlayer();
    StepSeconds(4);
    EXPECT_GT(npc->ai->shotsFired, 0);
    EXPECT_FLOAT_EQ(rig.player->hitPoints, 100);
}

TEST_F(NpcTest, AnNpcSeesThePlayerInRangeAndStartsHunting) {
    MakePlayer();
    // The two distances bracket the sight range: 20 must be inside it and 60 outside. Spotting the
    // player also has to clear the patrol flag.
    NpcDamage* near = MakeNpc({0, 0, 20}, "Near");
    NpcDamage* far = MakeNpc({0, 0, 60}, "Far");
    StepSeconds(1);
    EXPECT_TRUE(near->ai->huntPlayer);
    EXPECT_FALSE(near->ai->walkOnPatrol);
    EXPECT_FALSE(far->ai->huntPlayer);
}

TEST_F(NpcTest, APatrolWalksItsWaypointsInTurn) {
    NpcDamage* npc = MakeNpc({0, 0, 0});
    NpcAi& ai = *npc->ai;
    GameObject* a = Make("A");
    a->transform().SetPosition({6, 0, 0});
    GameObject* b = Make("B");
    b->transform().SetPosition({6, 0, 6});
    ai.waypoints = {&a->transform(), &b->transform()};
    ai.walkOnPatrol = true;
    ai.walkSpeed = 3;
    // The frames at which it came within reach of each waypoint, in order.
    std::vector<std::string> reached;
    // The three legs take 2 s each, so the third arrival comes at about 6 s. A fourth, at B, would
    // need about 8 s and falls outside the loop.
    for (int frame = 0; frame < 400; ++frame) {
        StepFrames(1);
        for (GameObject* point : {a, b}) {
            const bool near =
                Vector3::Distance(ai.transform().position(), point->transform().position()) < 0.55f;
            // The NPC stays within reach of a point for several frames, so a name is added only
            // when it differs from the last one recorded.
            if (near && (reached.empty() || reached.back() != point->name()))
                reached.push_back(point->name());
        }
    }
    // 6 units at 3 per second each leg: A, B and back to A in under 6.7 s.
    EXPECT_THAT(reached, ElementsAre("A", "B", "A"));
    EXPECT_NEAR(ai.transform().position().y, 0, 1e-4f);
}

TEST_F(NpcTest, DeathRunsTheKitStepsInOrderWithTheGameHooksBetween) {
    NpcDamage* npc = MakeNpc({0, 0, 10});
    npc->deadReplacement = Ragdoll();
    npc->dieSound = AudioClip::Create("npc death", 1);
    // The arrow hangs below the NPC as a kinematic trigger marked as stuck, the state that the
    // last death step has to undo.
    GameObject* arrowObject = Make("Arrow", &npc->transform());
    arrowObject->AddComponent<BoxCollider>()->isTrigger = true;
    arrowObject->AddComponent<Rigidbody>()->isKinematic = true;
    auto* arrow = arrowObject->AddComponent<ArrowProjectile>();
    arrow->stuck = true;
    arrowObject->SetActive(false);  // released even when inactive

    std::vector<std::string> journal;
    // Each entry pairs a stage with what has happened by then, so moving the body, the sound, the
    // AI shutdown or the arrow release across a hook changes one of the four strings.
    npc->onDeathStep = [&](NpcDamage& n, NpcDeathStage stage) {
        journal.push_back(std::string(StageName(stage)) + ": body " + (n.deadBody ? "yes" : "no") +
                          ", sound " + std::to_string(Plays("npc death")) + ", ai " +
                          (n.ai->enabled ? "on" : "off") + ", arrow " +
                          (arrow->falling ? "released" : "stuck"));
    };
    int damagedHooks = 0;
    npc->onDamaged = [&](NpcDamage&) { ++damagedHooks; };
    // 150 damage exceeds the 100 hit points an NPC starts with, so this one call runs the whole
    // death sequence.
    Hit(*npc, 150);
    EXPECT_THAT(journal, ElementsAre("before ragdoll: body no, sound 0, ai on, arrow stuck",
                                     "after ragdoll: body yes, sound 0, ai on, arrow stuck",
                                     "after sound: body yes, sound 1, ai on, arrow stuck",
                                     "after removal: body yes, sound 1, ai off, arrow released"));
    EXPECT_EQ(damagedHooks, 0) << "a lethal step is not a damage step";
    EXPECT_EQ(arrowObject->transform().parent(), nullptr);
    EXPECT_EQ(arrowObject->tag(), "Usable");
    EXPECT_FALSE(arrowObject->GetComponent<BoxCollider>()->isTrigger);
    EXPECT_FALSE(arrowObject->GetComponent<Rigidbody>()->isKinematic);

    // The references are taken before the frame is stepped, because npc must not be used once its
    // object is gone. A Ref then tests false for a destroyed object.
    Ref<GameObject> living = &npc->gameObject();
    Ref<GameObject> body = npc->deadBody;
    // The object still exists within this frame, so a second hit can reach it. The journal staying
    // at four entries shows that death does not run twice.
    Hit(*npc, 10);
    EXPECT_EQ(journal.size(), 4u) << "a dead NPC ignores hits";
    StepFrames(1);
    EXPECT_FALSE(living) << "the NPC object is gone at the end of the frame";
    EXPECT_TRUE(body);
}

TEST_F(NpcTest, TheDeathImpulsePushesTheRagdollAlongTheShot) {
    struct Case {
        const char* name;
        bool hitHead;  // through the head's location damage, naming its body
        bool chestMoves, headMoves;
    };
    for (const Case& c : {Case{"body shot: every part", false, true, true},
                          Case{"head shot: the head only", true, false, true}}) {
        SCOPED_TRACE(c.name);
        NpcDamage* npc = MakeNpc({0, 0, 10});
        npc->deadReplacement = Ragdoll();
        // This child shares its name with the ragdoll's "Head" limb, the one that alone should
        // move after a head shot.
        GameObject* head = Make("Head", &npc->transform());
        head->AddComponent<Rigidbody>()->isKinematic = true;
        auto* location = head->AddComponent<LocationDamage>();
        // Both routes deliver a lethal 200. They differ in whether the hit goes through the head's
        // LocationDamage or straight to the NPC.
        if (c.hitHead)
            location->ApplyDamage(200, Vector3::forward(), {0, 1.8f, 0}, nullptr, true, false,
                                  nullptr, 8);
        else
            Hit(*npc, 200);
        ASSERT_TRUE(npc->deadBody);
        for (auto& part : npc->deadBody->GetComponentsInChildren<Rigidbody>()) {
            // The shots travel along +z, so a pushed limb shows a positive z velocity. No frame is
            // stepped first, so the push has to be applied within the damage call itself.
            const bool moves = part->velocity.z > 0.5f;
            EXPECT_EQ(moves, part->name() == "Chest" ? c.chestMoves : c.headMoves) << part->name();
        }
    }
}

TEST_F(NpcTest, NonLethalDamageRunsItsHookAndLocationsMultiply) {
    NpcDamage* npc = MakeNpc({0, 0, 10});
    int enabledHooks = 0;
    // The hook runs on enabling and not on disabling, so one off-and-on toggle counts once. It
    // copies the current 100 hit points into TotalHitPoints.
    npc->onEnabled = [&](NpcDamage& n) {
        ++enabledHooks;
        n.TotalHitPoints = n.hitPoints;
    };
    npc->enabled = false;
    npc->enabled = true;
    EXPECT_EQ(enabledHooks, 1);
    EXPECT_FLOAT_EQ(npc->TotalHitPoints, 100);

    std::vector<float> seen;
    npc->onDamaged = [&](NpcDamage& n) { seen.push_back(n.hitPoints); };
    GameObject* head = Make("Head", &npc->transform());
    auto* location = head->AddComponent<LocationDamage>();
    location->damageMultiplier = 2.5f;
    Hit(*npc, 10);
    location->ApplyDamage(10, Vector3::forward(), {}, nullptr, true, false);
    // The hook sees health after the subtraction: the plain hit gives 100 - 10 = 90, and the head
    // hit gives 90 - 10 * 2.5 = 65.
    EXPECT_THAT(seen, ElementsAre(90.0f, 65.0f));
    EXPECT_TRUE(npc->ai->huntPlayer) << "hurt by the player, it hunts";
}

TEST_F(NpcTest, AMeleeBlowFromBehindOnAnUnawareNpcIsABackstab) {
    PlayerRig rig = MakePlayer();
    FpsWeapon* knife = MakeWeapon(rig, "Knife");
    struct Case {
        const char* name;
        Vector3 direction;  // the NPC faces -z
        bool melee, aware, backstab;
    };
    // The first case meets all three conditions: a blow travelling the way the NPC faces, an
    // active melee weapon and an NPC not yet hunting. Each other case breaks exactly one of them.
    const std::vector<Case> cases = {
        {"from behind", Vector3::back(), true, false, true},
        {"from the front", Vector3::forward(), true, false, false},
        {"a shot from behind", Vector3::back(), false, false, false},
        {"it was hunting", Vector3::back(), true, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        NpcDamage* npc = MakeNpc({0, 0, 10});
        npc->ai->huntPlayer = c.aware;
        knife->meleeActive = c.melee;
        npc->ApplyDamage(10, c.direction, {}, &knife->transform(), true, false);
        EXPECT_EQ(npc->backstab, c.backstab);
        // A backstab turns the same 10 damage into a loss of 30, leaving 70 where an ordinary hit
        // leaves 90.
        EXPECT_FLOAT_EQ(npc->hitPoints, c.backstab ? 70 : 90);
        // Removed at once, so that the next case's NPC does not share the spot with this one.
        Object::DestroyImmediate(&npc->gameObject());
    }
    knife->meleeActive = false;
}

TEST_F(NpcTest, TheClassLevelInstancePassesToALiveNpcWhenItsNpcDies) {
    NpcDamage* first = MakeNpc({0, 0, 10}, "First");
    NpcDamage* second = MakeNpc({0, 0, 20}, "Second");
    // The NPC created last holds the instance. Its death hands the instance to the remaining live
    // NPC, and with none left the reference is empty. Both changes are checked without stepping a
    // frame, so they belong to the death itself.
    EXPECT_EQ(NpcAi::instance.Get(), second->ai.Get());
    Hit(*second, 500);
    EXPECT_EQ(NpcAi::instance.Get(), first->ai.Get());
    Hit(*first, 500);
    EXPECT_FALSE(NpcAi::instance);
}
