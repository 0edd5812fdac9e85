/*
 * Fires, reloads and zooms a gun held in the camera and checks what its hooks see and in which
 * order. Fire sends out one ray per pellet and hands each hit to onHitObject, whose answer decides
 * whether the kit goes on to its own impacts; a ray that meets water is followed by a second one.
 * Tests either call Fire and Reload directly and read the result at once, or set inputs and step
 * frames. Shots are spaced by fireRate in game time, so a test that calls Fire again first steps
 * time or sets the rate to 0.
 */
#include <gmock/gmock.h>

#include "FpsKitTest.h"
#include "platform/kits/fps/FpsLook.h"
#include "platform/kits/fps/HitMarker.h"
#include "platform/media/AudioSource.h"
#include "platform/physics/Rigidbody.h"

using ::testing::ElementsAre;
using ::testing::ElementsAreArray;

namespace {

// Keeps a copy of the name and not the collider, so a record outlives the boxes a test destroys.
struct SeenHit {
    std::string collider;
    bool secondCast;
};

// Records the recoil it is given.
class LookProbe : public FpsLook {
public:
    COMPONENT(LookProbe)
public:
    // Replaces the real kick, so the view stays still and only the amounts are kept.
    void Kick(float up, float side) override { kicks.push_back({up, side}); }
    std::vector<std::pair<float, float>> kicks;
};

}  // namespace

class FpsWeaponTest : public FpsKitTest {
protected:
    void SetUp() override {
        FpsKitTest::SetUp();
        Ground();
        rig = MakePlayer();
        gun = MakeWeapon(rig);
        StepFrames(1);
    }
    // Installs a hit hook that records every hit it is given.
    void RecordHits(bool carryOn = true) {
        // Takes the place of any earlier hook. Answering false stops the kit before its impacts.
        // Both lists grow until a test clears them.
        gun->onHitObject = [this, carryOn](FpsWeapon&, const RaycastHit& hit, Vector3 direction,
                                           bool second) {
            hits.push_back({hit.collider->gameObject().name(), second});
            directions.push_back(direction);
            return carryOn;
        };
    }
    PlayerRig rig;
    FpsWeapon* gun = nullptr;
    std::vector<SeenHit> hits;
    std::vector<Vector3> directions;
};

TEST_F(FpsWeaponTest, EveryRayThatHitsReachesTheHitHookWithTheColliderItHit) {
    struct Case {
        const char* name;
        int pellets;
        bool water;  // a "Water" surface before the target
        // One entry for each ray that hits, in the order of the casts.
        std::vector<std::string> colliders;
        std::vector<bool> secondCasts;
    };
    const std::vector<Case> cases = {
        {"one ray, nearest collider", 1, false, {"Near"}, {false}},
        {"three pellets", 3, false, {"Near", "Near", "Near"}, {false, false, false}},
        {"water, then the second ray", 1, true, {"Water", "Near"}, {false, true}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GameObject* near = Box("Near", {0, 1.8f, 10}, {2, 2, 1});
        // Straight behind the near box, so its name would turn up if a ray went past the nearest
        // collider.
        GameObject* far = Box("Far", {0, 1.8f, 20}, {2, 2, 1});
        GameObject* water = c.water ? Box("Water", {0, 1.8f, 5}, {4, 4, 2}, "Water") : nullptr;
        gun->pelletsPerShot = c.pellets;
        hits.clear();
        RecordHits();
        // Longer than the pause between shots, so the previous round's shot does not block this
        // one.
        StepSeconds(0.5f);
        ASSERT_TRUE(gun->Fire());
        std::vector<std::string> names;
        std::vector<bool> seconds;
        for (const SeenHit& hit : hits) {
            names.push_back(hit.collider);
            seconds.push_back(hit.secondCast);
        }
        EXPECT_EQ(names, c.colliders);
        EXPECT_EQ(seconds, c.secondCasts);
        // The directions are not cleared between rounds, so this covers all the rays so far.
        // Without spread they run along +z, and so does the second cast.
        for (Vector3 d : directions)
            EXPECT_NEAR(Vector3::Distance(d, Vector3::forward()), 0, 1e-4f);
        // The water is null in the rounds without it. The boxes go at once, so they do not stand
        // in the next round's line of fire.
        for (GameObject* made : {near, far, water})
            if (made) Object::DestroyImmediate(made);
    }
}

TEST_F(FpsWeaponTest, ImpactsFollowTheHookAndSkipSecondCasts) {
    Box("Water", {0, 1.8f, 5}, {4, 4, 2}, "Water");
    Box("Wall", {0, 1.8f, 10}, {4, 4, 1});
    RecordHits(true);
    gun->Fire();
    // The water surface shows its mark; the wall under it, reached by the second ray, none.
    EXPECT_EQ(gun->surfaceImpacts, 1);
    // Now the hook answers false, so the second shot adds no mark and the count stays at 1.
    RecordHits(false);
    StepSeconds(0.5f);
    gun->Fire();
    EXPECT_EQ(gun->surfaceImpacts, 1);
}

TEST_F(FpsWeaponTest, BloodShowsAtMostThreeTimesPerShot) {
    Box("Body", {0, 1.8f, 10}, {2, 2, 1}, "Flesh");
    RecordHits();
    gun->pelletsPerShot = 5;
    gun->Fire();
    // All five pellets still reach the hook, as the limit holds back only the marks.
    EXPECT_EQ(hits.size(), 5u);
    EXPECT_EQ(gun->bloodImpactsThisShot, 3);
    StepSeconds(0.5f);
    gun->Fire();
    EXPECT_EQ(gun->bloodImpactsThisShot, 3);
    // The limit starts over with each shot, so two shots give 3 + 3.
    EXPECT_EQ(gun->bloodImpacts, 6);
}

TEST_F(FpsWeaponTest, AHitPushesOnlyABodyThatFallsWithGravity) {
    struct Case {
        bool gravity, kinematic, pushed;
    };
    for (const Case& c :
         {Case{true, false, true}, Case{false, false, false}, Case{true, true, false}}) {
        SCOPED_TRACE(testing::Message() << "gravity " << c.gravity << " kinematic " << c.kinematic);
        GameObject* crate = Box("Crate", {0, 1.8f, 10}, {1, 1, 1});
        auto* body = crate->AddComponent<Rigidbody>();
        body->useGravity = c.gravity;
        body->isKinematic = c.kinematic;
        RecordHits();
        // The rounds are only two frames apart, so the pause between shots would block the next
        // one.
        gun->fireRate = 0;
        hits.clear();
        ASSERT_TRUE(gun->Fire());
        // Makes sure the crate was hit, so that a crate at rest means no push and not a miss.
        ASSERT_EQ(hits.size(), 1u);
        StepFrames(2);
        EXPECT_EQ(body->velocity.z > 1e-3f, c.pushed);
        Object::DestroyImmediate(crate);
    }
}

TEST_F(FpsWeaponTest, DamageAmountIsTheMeleeDamageOnlyDuringAMeleeHit) {
    // The face is at 1.5, near enough for the melee hit as well as the shot.
    Box("Wall", {0, 1.8f, 2}, {4, 4, 1});
    std::vector<float> amounts;
    std::vector<bool> melee;
    gun->damage = 12;
    gun->offhandMeleeDamage = 70;
    gun->onHitObject = [&](FpsWeapon& w, const RaycastHit&, Vector3, bool) {
        // Read inside the hook, because the melee state lasts only while the melee hit is handled.
        amounts.push_back(w.damageAmt);
        melee.push_back(w.meleeActive);
        return true;
    };
    gun->Fire();
    EXPECT_TRUE(gun->MeleeAttack());
    EXPECT_THAT(amounts, ElementsAre(12.0f, 70.0f));
    EXPECT_THAT(melee, ElementsAre(false, true));
    EXPECT_FALSE(gun->meleeActive);
}

TEST_F(FpsWeaponTest, WithoutAHookTheKitDamagesNpcsAndShowsTheHitMarker) {
    GameObject* hud = Make("HUD");
    GameObject* mark = Make("Mark", &hud->transform());
    auto* marker = hud->AddComponent<HitMarker>();
    marker->marker = mark;
    // Hidden at first, so that only the hit can be what shows it.
    mark->SetActive(false);
    NpcDamage* npc = MakeNpc({0, 0, 10});
    gun->damage = 30;
    gun->Fire();
    // An NPC starts with 100 hit points, and 100 - 30 leaves 70.
    EXPECT_FLOAT_EQ(npc->hitPoints, 70);
    EXPECT_EQ(marker->timesShown, 1);
    EXPECT_TRUE(mark->activeSelf());
    StepSeconds(marker->showTime + 0.05f);
    EXPECT_FALSE(mark->activeSelf());
}

TEST_F(FpsWeaponTest, FireRateSpacesTheShots) {
    gun->fireRate = 0.25f;
    // Far more rounds than two seconds can use, so no reload interrupts the series.
    gun->bulletsLeft = gun->bulletsPerClip = 100;
    std::vector<float> times;
    gun->onBeforeShot = [&](FpsWeapon&) { times.push_back(Time::time()); };
    rig.input->fireHold = true;
    StepSeconds(2);
    rig.input->fireHold = false;
    // Held for 2 s at one shot per 0.25 s: 8 shots, none closer than the rate.
    ASSERT_GE(times.size(), 7u);
    EXPECT_LE(times.size(), 9u);
    for (size_t i = 1; i < times.size(); ++i) {
        EXPECT_GE(times[i] - times[i - 1], gun->fireRate - 1e-4f);
        // Shots fall on frames, so a gap may run over the rate by up to one frame. The 1e-4 covers
        // rounding.
        EXPECT_LE(times[i] - times[i - 1], gun->fireRate + kFrame + 1e-4f);
    }
    EXPECT_EQ(gun->shotsFired, static_cast<int>(times.size()));
    EXPECT_EQ(gun->bulletsLeft, 100 - gun->shotsFired);
}

TEST_F(FpsWeaponTest, ReloadRunsStartProceedAndEndInOrderAndRefills) {
    std::vector<std::string> journal;
    gun->onReloadStart = [&](FpsWeapon& w) {
        // to_string prints a bool as 0 or 1, so the entry tells whether the reload had already
        // begun when the hook ran.
        journal.push_back("start " + std::to_string(w.reloading));
    };
    gun->onReloadProceed = [&](FpsWeapon& w) {
        journal.push_back("proceed " + std::to_string(w.reloading));
    };
    gun->onReloadEnd = [&](FpsWeapon& w) {
        journal.push_back("end " + std::to_string(w.bulletsLeft));
    };
    gun->bulletsPerClip = 30;
    gun->bulletsLeft = 4;
    gun->ammo = 100;
    gun->reloadTime = 1;
    gun->Reload();
    // Both hooks run inside Reload, as no frame has been stepped: the first before the reloading
    // flag is set, the second after it.
    EXPECT_THAT(journal, ElementsAre("start 0", "proceed 1"));
    EXPECT_FALSE(gun->Fire()) << "no shot while reloading";
    StepSeconds(0.9f);
    EXPECT_EQ(journal.size(), 2u);
    // 1.1 s in all, just past the reload time of 1.
    StepSeconds(0.2f);
    EXPECT_THAT(journal, ElementsAre("start 0", "proceed 1", "end 30"));
    EXPECT_FALSE(gun->reloading);
    // Filling 4 up to 30 takes 26 rounds from the 100.
    EXPECT_EQ(gun->ammo, 74);
}

TEST_F(FpsWeaponTest, AReloadWithNothingToDoStopsAfterItsStart) {
    struct Case {
        const char* name;
        int left, ammo;
    };
    // The first case relies on a default clip size of 30. The second has room in the clip but
    // nothing to fill it with.
    for (const Case& c : {Case{"full magazine", 30, 100}, Case{"no rounds left", 3, 0}}) {
        SCOPED_TRACE(c.name);
        std::vector<std::string> journal;
        gun->onReloadStart = [&](FpsWeapon&) { journal.push_back("start"); };
        gun->onReloadProceed = [&](FpsWeapon&) { journal.push_back("proceed"); };
        gun->onReloadEnd = [&](FpsWeapon&) { journal.push_back("end"); };
        gun->bulletsLeft = c.left;
        gun->ammo = c.ammo;
        gun->Reload();
        // Waits longer than a whole reload, so a late proceed or end would still be caught.
        StepSeconds(gun->reloadTime + 0.2f);
        EXPECT_THAT(journal, ElementsAre("start"));
        EXPECT_EQ(gun->bulletsLeft, c.left);
        EXPECT_FALSE(gun->reloading);
    }
}

TEST_F(FpsWeaponTest, AnEmptyMagazineReloadsInsteadOfFiring) {
    int shots = 0;
    gun->onBeforeShot = [&](FpsWeapon&) { ++shots; };
    gun->bulletsLeft = 0;
    // The call returns false but starts the reload by itself, before any frame is stepped.
    EXPECT_FALSE(gun->Fire());
    EXPECT_TRUE(gun->reloading);
    EXPECT_EQ(shots, 0);
}

TEST_F(FpsWeaponTest, HolsteringMidReloadStillEndsTheReload) {
    int ends = 0;
    gun->onReloadEnd = [&](FpsWeapon&) { ++ends; };
    gun->bulletsLeft = 1;
    gun->Reload();
    // Deactivating the gun ends the reload at once. The end hook runs, but no rounds are loaded,
    // so the magazine stays at 1.
    gun->gameObject().SetActive(false);
    EXPECT_EQ(ends, 1);
    EXPECT_FALSE(gun->reloading);
    EXPECT_EQ(gun->bulletsLeft, 1);
}

TEST_F(FpsWeaponTest, ZoomNarrowsTheViewAndLeavingItRunsTheHook) {
    int left = 0;
    rig.player->onZoomLeft = [&](FpsPlayer&) { ++left; };
    gun->zoomFOV = 20;
    gun->normalFOV = 60;
    rig.input->zoomHold = true;
    // Time for the view to reach its target, as the check below compares the values exactly.
    StepSeconds(0.5f);
    EXPECT_TRUE(rig.player->zoomed);
    EXPECT_FLOAT_EQ(rig.camera->fieldOfView, 20);
    rig.input->zoomHold = false;
    StepSeconds(0.5f);
    EXPECT_FALSE(rig.player->zoomed);
    EXPECT_FLOAT_EQ(rig.camera->fieldOfView, 60);
    EXPECT_EQ(left, 1);

    // A reload ends the zoom too, and the player cannot zoom again until it is over.
    rig.input->zoomHold = true;
    StepFrames(2);
    gun->bulletsLeft = 0;
    // The zoom ends inside this call, so the hook's second run can be checked without stepping a
    // frame.
    gun->Reload();
    EXPECT_FALSE(rig.player->zoomed);
    EXPECT_EQ(left, 2);
    // The zoom input is still held, so these frames show that the reload is what keeps the zoom
    // off.
    StepFrames(5);
    EXPECT_FALSE(rig.player->zoomed);
    // Added to the five frames this passes the end of the reload, and the held input zooms again
    // without a new press.
    StepSeconds(gun->reloadTime);
    EXPECT_TRUE(rig.player->zoomed);
}

TEST_F(FpsWeaponTest, ThePerFrameHookCanCutTheKitStepsShort) {
    int calls = 0;
    gun->onLateUpdate = [&](FpsWeapon& w) {
        ++calls;
        // Answers false as soon as the player is zoomed, which makes the gun skip its own steps
        // for that frame.
        return !w.Player()->zoomed;
    };
    gun->zoomFOV = 20;
    rig.input->zoomHold = true;
    StepFrames(10);
    EXPECT_EQ(calls, 10);
    // The zoomed state belongs to the player, so it holds even though the gun's steps are cut
    // short.
    EXPECT_TRUE(rig.player->zoomed);
    EXPECT_FLOAT_EQ(rig.camera->fieldOfView, 60) << "the zoom view is a kit step the hook skipped";
}

TEST_F(FpsWeaponTest, AShotKicksTheLookComponent) {
    auto* look = rig.view->AddComponent<LookProbe>();
    gun->kickUp = 1.5f;
    gun->kickSide = 0.5f;
    gun->Fire();
    ASSERT_EQ(look->kicks.size(), 1u);
    EXPECT_FLOAT_EQ(look->kicks[0].first, 1.5f);
    // kickSide is a limit to either side and not the exact amount, so only the bound can be
    // checked.
    EXPECT_LE(std::abs(look->kicks[0].second), 0.5f);
}

TEST_F(FpsWeaponTest, WeaponSoundsPlayOnlyWhileTheSoundSwitchSaysOne) {
    auto* source = gun->gameObject().AddComponent<AudioSource>();
    gun->audioSource = source;
    gun->fireSnd = AudioClip::Create("shot", 0.2f);
    // The 2 shows that the switch has to be exactly 1 and that not just any non-zero value will
    // do.
    for (int setting : {0, 1, 2}) {
        SCOPED_TRACE(setting);
        Hooks().soundSwitch = [setting] { return setting; };
        const int before = Plays("shot");
        StepSeconds(0.5f);
        ASSERT_TRUE(gun->Fire());
        EXPECT_EQ(Plays("shot") - before, setting == 1 ? 1 : 0);
    }
}

TEST_F(FpsWeaponTest, TheCreationHookRunsForEveryNewWeaponOfThisEngineOnly) {
    std::vector<std::string> created;
    Hooks().OnCreated<FpsWeapon>([&](FpsWeapon& w) {
        created.push_back(w.name());
        w.damage = 77;
    });
    FpsWeapon* second = MakeWeapon(rig, "Second");
    // The fixture's own gun was made before the hook was installed, so it is not in the list.
    EXPECT_THAT(created, ElementsAre("Second"));
    EXPECT_EQ(second->damage, 77);

    // The hooks go with their engine, so the third weapon is not recorded and keeps its default
    // damage. The old rig belongs to the former engine too, so a new floor and player are built.
    RestartEngine();
    Ground();
    PlayerRig fresh = MakePlayer();
    FpsWeapon* third = MakeWeapon(fresh, "Third");
    EXPECT_THAT(created, ElementsAre("Second"));
    EXPECT_EQ(third->damage, 10);
}
