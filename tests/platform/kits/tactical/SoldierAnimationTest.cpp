/*
 * Checks when a soldier crouches, whether that really takes it out of the player's line of fire,
 * and how its separate body follows it in life and death. The pose tests set the flags by hand,
 * apply the pose and then compare three views of it: the component, the animator and a ray from
 * the camera.
 */
#include "platform/kits/tactical/SoldierAnimation.h"

#include <gtest/gtest.h>

#include "EngineFixture.h"
#include "SoldierRig.h"
#include "platform/media/Animator.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"

namespace {

const Vector3 kCamera{0, 1.6f, 0};

// Whether the player's camera, aiming at any of the soldier's hit boxes, hits one.
bool PlayerCanHit(const Soldier& s) {
    // One exposed box is enough. The ray must meet a hit box first, so cover standing in front of
    // both makes the answer false.
    for (SoldierHitBox* box : {s.chest, s.head}) {
        const Vector3 aim = box->gameObject().GetComponent<Collider>()->bounds().center;
        RaycastHit hit;
        if (Physics::Raycast(kCamera, aim - kCamera, hit) &&
            hit.collider->gameObject().GetComponent<SoldierHitBox>())
            return true;
    }
    return false;
}

}  // namespace

class SoldierAnimationTest : public EngineFixture {};

TEST_F(SoldierAnimationTest, ACrouchedSoldierBehindCoverIsOutOfThePlayersLineOfFire) {
    struct Case {
        const char* what;
        bool crouchStandFire;
        bool advancedCover;
        bool testBooler;
        bool inCover;
        bool firing;
        bool crouched;
    };
    // With crouch-stand-fire and no advanced cover the pose follows testBooler, not inCover. A
    // normal soldier crouches only when in cover and not firing.
    const Case cases[] = {
        {"crouch-stand-fire, hidden", true, false, true, false, false, true},
        {"crouch-stand-fire, peeking", true, false, false, true, false, false},
        {"crouch-stand-fire with advanced cover keeps its pose", true, true, true, true, false,
         false},
        {"normal soldier in cover", false, false, true, true, false, true},
        {"normal soldier firing from cover", false, false, false, true, true, false},
        {"normal soldier out of cover", false, false, true, false, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        RestartEngine();
        // The cover is 1.2 high. A ray from 1.6 to the chest at 1.1 passes it at about 1.14 and is
        // blocked, so standing, only the head at 1.7 can be hit.
        MakeWall({0, 0.6f, 18.5f}, {3, 1.2f, 0.4f}, "Cover");
        Animator* animator = nullptr;
        Soldier s = MakeSoldier({0, 0, 20}, [&](Soldier& s) {
            s.gun->isWaitToFire = true;
            // Keeps a fight from changing the flags that the test sets itself.
            s.target->seeksEnemies = false;
            s.animation->isEnemyTypeCrouchStandFire = c.crouchStandFire;
            s.animation->useAdvancedCover = c.advancedCover;
            animator = s.root->AddComponent<Animator>();
            animator->AddState("Idle", 1, true);
            animator->AddBool("Crouch");
        });
        StepFrames(1);
        ASSERT_TRUE(PlayerCanHit(s)) << "standing, the head shows over the cover";

        s.animation->testBooler = c.testBooler;
        s.animation->SetInCover(c.inCover);
        s.animation->SetFiring(c.firing);
        s.animation->ApplyCoverPose();
        StepFrames(1);

        EXPECT_EQ(s.animation->IsCrouching(), c.crouched);
        EXPECT_EQ(animator->GetBool("Crouch"), c.crouched);
        EXPECT_EQ(PlayerCanHit(s), !c.crouched);
    }
}

TEST_F(SoldierAnimationTest, TheBodyFollowsTheSoldierAndStaysWhereItFellAfterDeath) {
    Soldier s = MakeSoldier({0, 0, 0}, [](Soldier& s) { s.target->seeksEnemies = false; });
    // The rig creates the body as a child of the soldier; waking the soldier detaches it.
    EXPECT_EQ(s.body->transform().parent(), nullptr) << "the body stands apart from the soldier";
    s.root->transform().SetPosition({3, 0, 4});
    StepFrames(1);
    EXPECT_LT(Vector3::Distance(s.body->transform().position(), {3, 0, 4}), 1e-4f);

    s.health->Damage(1000, false);
    // Moving the dead soldier's root shows that the body no longer follows it.
    s.root->transform().SetPosition({9, 0, 9});
    StepFrames(1);
    EXPECT_FALSE(s.root->activeSelf());
    EXPECT_TRUE(s.body->activeInHierarchy());
    EXPECT_LT(Vector3::Distance(s.body->transform().position(), {3, 0, 4}), 1e-4f);
}

TEST_F(SoldierAnimationTest, HidingALivingSoldierHidesItsBody) {
    Soldier s = MakeSoldier({0, 0, 0}, [](Soldier& s) { s.target->seeksEnemies = false; });
    // Death also deactivates the root but leaves the body showing, so the body must tell hiding
    // from dying.
    s.root->SetActive(false);
    EXPECT_FALSE(s.body->activeSelf());
    s.root->SetActive(true);
    EXPECT_TRUE(s.body->activeSelf());
}
