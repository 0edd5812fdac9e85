/*
 * Checks the mission's own soldier components on top of the tactical kit: the hide-and-peek cycle,
 * the skirmish jitter of enemies and companions, and the squad hand-over. Components are attached
 * in the callback given to MakeSoldier or QuietSoldier, and fetched again from the soldier's root
 * where a test needs them later. The cycle drives the soldier's animation and gun, the jitter
 * rewrites the skirmish behaviour's targetVector, and the setter fills the captain's member list.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "MissionEnemiesFixture.h"
#include "mission/ChangeBehaviour.h"
#include "mission/ChangeBehaviourCompanion.h"
#include "mission/SquadMemberSetter.h"
#include "mission/customHideAndFireScript.h"
#include "platform/kits/tactical/FormationFollower.h"
#include "platform/kits/tactical/SkirmishBehaviour.h"
#include "platform/kits/tactical/SquadCaptain.h"

class SoldierBehaviourTest : public MissionEnemiesFixture {
protected:
    // A soldier facing a dummy player 12 m ahead, with the hide-and-peek cycle.
    Soldier HidingSoldier(bool crouchStandFire = true, bool advancedCover = false) {
        MakeDummy({0, 0, 12});
        return MakeSoldier({0, 0, 0}, [=](Soldier& s) {
            s.gun->isWaitToFire = true;  // as the kit's gun starts
            s.animation->isEnemyTypeCrouchStandFire = crouchStandFire;
            s.animation->useAdvancedCover = advancedCover;
            auto* cycle = s.root->AddComponent<customHideAndFireScript>();
            // The cycle works on this soldier's own animation and gun, so both are handed over
            // here.
            cycle->animation_script = s.animation;
            cycle->gun_script = s.gun;
        });
    }
};

TEST_F(SoldierBehaviourTest, HideAndPeekCrouchesAtThreeSecondsAndFiresFromSix) {
    Play(0, 0);  // its shots point the scene's hit-direction arrow
    Soldier s = HidingSoldier();
    struct Mark {
        float at;  // seconds since the soldier was created
        bool crouched;
        bool waitToFire;
    };
    // Each change is sampled 0.1 s before and after: down at 3 s, up at 6 s, down again at 9 s.
    // The wait for fire ends with the first crouch and does not return.
    const Mark marks[] = {{2.9f, false, true},  {3.1f, true, false},  {5.9f, true, false},
                          {6.1f, false, false}, {8.9f, false, false}, {9.1f, true, false}};
    float now = 0;
    // Starts at -1 so that the check for 0 fails if the 5.9 s mark is never reached.
    int shotsBeforeSix = -1;
    for (const Mark& m : marks) {
        SCOPED_TRACE("at " + std::to_string(m.at) + " s");
        // The marks count from the soldier's creation, so only the difference is stepped, such as
        // 0.2 s from 2.9 to 3.1.
        StepSeconds(m.at - now);
        now = m.at;
        EXPECT_EQ(s.animation->testBooler, m.crouched);
        EXPECT_EQ(s.animation->IsCrouching(), m.crouched);
        EXPECT_EQ(s.gun->isWaitToFire, m.waitToFire);
        // Exact comparison works here because both sides come from the same literal.
        if (m.at == 5.9f) shotsBeforeSix = s.gun->shotsFired;
    }
    EXPECT_EQ(shotsBeforeSix, 0) << "nothing fired while waiting or hidden";
    // The gun was released at 3 s already, so shots turn up only once the soldier stands.
    EXPECT_GT(s.gun->shotsFired, 0) << "volleys while peeking from 6 s";
}

TEST_F(SoldierBehaviourTest, TheCyclesPoseDependsOnTheSoldiersType) {
    struct Case {
        const char* name;
        bool crouchStandFire;
        bool advancedCover;
        bool crouched;
    };
    const Case cases[] = {
        {"crouch-stand-fire", true, false, true},
        {"with advanced cover", true, true, false},
        {"other soldiers: the kit's pose (out of cover: standing)", false, false, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FreshRun();
        Soldier s = HidingSoldier(c.crouchStandFire, c.advancedCover);
        StepSeconds(3.1f);
        // The cycle is in its hidden phase for all three types; only the pose made from it
        // differs.
        EXPECT_TRUE(s.animation->testBooler);
        EXPECT_TRUE(s.gun->isFiring) << "hidden: no new volley";
        EXPECT_EQ(s.animation->IsCrouching(), c.crouched);
    }
}

TEST_F(SoldierBehaviourTest, SkirmishTargetJittersAroundThePlayerOneSecondInSix) {
    GameObject* player = Make("Target");
    player->transform().SetPosition({10, 0, 10});
    Soldier s = QuietSoldier({0, 0, 0}, [&](Soldier& soldier) {
        auto* skirmish = soldier.root->AddComponent<SkirmishBehaviour>();
        // Starts at a different level, so the 2 expected below must come from the jitter
        // component.
        skirmish->behaveLevel = 0;
        auto* jitter = soldier.root->AddComponent<ChangeBehaviour>();
        jitter->playerTransform = &player->transform();
    });
    auto jitter = s.root->GetComponent<ChangeBehaviour>();
    StepFrames(1);
    ASSERT_TRUE(jitter->skirmish);
    EXPECT_EQ(jitter->skirmish->behaveLevel, 2) << "combat level";

    auto nearPlayer = [&](const Vector3& v) {
        // The offset is at most 4 m on x and z, around a player at 10, which gives 6 to 14; the
        // height is left alone.
        return v.y == 0 && v.x >= 6 && v.x <= 14 && v.z >= 6 && v.z <= 14;
    };
    std::vector<Vector3> seen;
    for (int i = 0; i < 10; ++i) {
        StepFrames(1);
        seen.push_back(jitter->skirmish->targetVector);
        EXPECT_TRUE(nearPlayer(seen.back()));
    }
    EXPECT_NE(seen.front(), seen.back()) << "a new offset every frame of the window";

    // About 1.7 s have passed, so the first second, in which the target moves, is over.
    StepSeconds(1.5f);
    const Vector3 held = jitter->skirmish->targetVector;
    StepSeconds(3);
    EXPECT_EQ(jitter->skirmish->targetVector, held) << "left alone outside the window";
    // Brings the total to about 6.4 s, inside the next window.
    StepSeconds(1.7f);  // into second 6
    EXPECT_NE(jitter->skirmish->targetVector, held);
    EXPECT_TRUE(nearPlayer(jitter->skirmish->targetVector));
}

TEST_F(SoldierBehaviourTest, WithoutAPlayerTheOffsetsPileUp) {
    Soldier s = QuietSoldier({0, 0, 0}, [&](Soldier& soldier) {
        soldier.root->AddComponent<SkirmishBehaviour>();
        auto* jitter = soldier.root->AddComponent<ChangeBehaviour>();
        // Equal limits take the chance out of the offset: exactly 1 on x and 0 on z.
        jitter->x_Min = jitter->x_MAx = 1;
        jitter->z_Min = jitter->z_MAx = 0;
    });
    auto jitter = s.root->GetComponent<ChangeBehaviour>();
    StepFrames(1);  // finds the skirmish behaviour
    // Clears what the first frame may have added, so the sum below starts from zero.
    jitter->skirmish->targetVector = {};
    StepFrames(5);
    // With no player as centre, the offset is added to the previous target: five frames of 1 make
    // 5.
    EXPECT_EQ(jitter->skirmish->targetVector, (Vector3{5, 0, 0}));
}

TEST_F(SoldierBehaviourTest, APeriodOfNoWholeSecondsIsReportedOnceAndJittersNothing) {
    Soldier s = QuietSoldier({0, 0, 0}, [&](Soldier& soldier) {
        soldier.root->AddComponent<SkirmishBehaviour>();
        // The jitter needs its period in whole seconds; 0 leaves it without a window, so the
        // target has to stay as set.
        soldier.root->AddComponent<ChangeBehaviour>()->number = 0;
    });
    ExpectError("number 0 is no period of whole seconds");
    auto jitter = s.root->GetComponent<ChangeBehaviour>();
    StepFrames(1);
    jitter->skirmish->targetVector = {1, 2, 3};
    StepFrames(10);
    EXPECT_EQ(jitter->skirmish->targetVector, (Vector3{1, 2, 3}));
    // Eleven frames have run, yet the error appears once and not once a frame.
    EXPECT_EQ(CountLog("is no period of whole seconds"), 1);
}

TEST_F(SoldierBehaviourTest, ACompanionSkirmishesAroundTheEnemyItFights) {
    Soldier enemy = QuietSoldier({20, 0, 0});
    Soldier friendly = QuietSoldier({0, 0, 0}, [&](Soldier& soldier) {
        soldier.target->team = SoldierTarget::kPlayerTeam;
        soldier.root->AddComponent<SkirmishBehaviour>();
        auto* jitter = soldier.root->AddComponent<ChangeBehaviourCompanion>();
        // Fixed offsets of 2 and 3 make the expected target exact.
        jitter->x_Min = jitter->x_MAx = 2;
        jitter->z_Min = jitter->z_MAx = 3;
    });
    auto jitter = friendly.root->GetComponent<ChangeBehaviourCompanion>();
    StepFrames(1);
    ASSERT_TRUE(jitter->skirmish);
    jitter->skirmish->targetVector = {7, 7, 7};
    StepFrames(3);
    EXPECT_EQ(jitter->skirmish->targetVector, (Vector3{7, 7, 7})) << "no enemy: nothing";
    // The clock stands still without an enemy, so the jitter window opens when one is assigned,
    // however late that is.
    EXPECT_FLOAT_EQ(jitter->time, 0) << "and no time kept";

    friendly.target->currentEnemyTarget = enemy.target;
    StepFrames(1);
    EXPECT_EQ(jitter->targetEnemyTransform, &enemy.root->transform());
    // The enemy at (20, 0, 0) plus the offset (2, 0, 3).
    EXPECT_EQ(jitter->skirmish->targetVector, (Vector3{22, 0, 3}));
    EXPECT_FLOAT_EQ(jitter->x, 2);
    EXPECT_FLOAT_EQ(jitter->z, 3);

    // Takes the clock beyond the first second, so no offset is added any more.
    StepSeconds(1.5f);
    enemy.root->transform().SetPosition({30, 0, 5});
    StepFrames(1);
    // Unlike ChangeBehaviour, which holds its target outside the window, the companion keeps
    // following the enemy's position.
    EXPECT_EQ(jitter->skirmish->targetVector, (Vector3{30, 0, 5})) << "the centre every frame";
}

TEST_F(SoldierBehaviourTest, TheSetterHandsItsCaptainTheSquad) {
    Soldier captain =
        QuietSoldier({0, 0, 0}, [](Soldier& s) { s.root->AddComponent<SquadCaptain>(); });
    std::vector<Ref<FormationFollower>> members;
    for (float x : {3.0f, 6.0f})
        members.emplace_back(QuietSoldier({x, 0, 0}, [](Soldier& s) {
                                 s.root->AddComponent<FormationFollower>();
                             }).root->GetComponent<FormationFollower>());
    GameObject* setterObject = Make("Squad");
    // Kept inactive while the captain and members are filled in, so the setter does not run with
    // empty fields.
    setterObject->SetActive(false);
    auto* setter = setterObject->AddComponent<SquadMemberSetter>();
    setter->captain = captain.root->GetComponent<SquadCaptain>();
    setter->squadMembers = members;
    setterObject->SetActive(true);
    // No frame is stepped in between, so the hand-over has to happen during activation. The
    // comparison covers the order of the members too.
    EXPECT_EQ(setter->captain->squadMembers, members);
}
