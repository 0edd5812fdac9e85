/*
 * Checks that squad members keep their places around a captain, share its knowledge of an enemy
 * and are released when it dies. The members cannot seek enemies themselves, so any awareness they
 * show came through the captain. One scene runs through all stages in turn, each building on the
 * positions and state left by the one before.
 */
#include "platform/kits/tactical/SquadCaptain.h"

#include <gtest/gtest.h>

#include "EngineFixture.h"
#include "SoldierRig.h"
#include "platform/kits/tactical/FormationFollower.h"

class SquadCaptainTest : public EngineFixture {
protected:
    Soldier Member(const Vector3& feet, const std::string& name) {
        return MakeSoldier(
            feet,
            [](Soldier& s) {
                s.gun->isWaitToFire = true;
                s.target->seeksEnemies = false;  // blind: it learns only from its captain
                s.agent->speed = 6;
                s.root->AddComponent<FormationFollower>();
            },
            name);
    }
};

TEST_F(SquadCaptainTest, MembersKeepTheirSlotsAndLearnWhatTheCaptainSees) {
    Soldier captain = MakeSoldier(
        {0, 0, 0},
        [](Soldier& s) {
            s.gun->isWaitToFire = true;
            s.root->AddComponent<SquadCaptain>();
        },
        "Captain");
    Soldier left = Member({-10, 0, -10}, "Left");
    Soldier right = Member({10, 0, -10}, "Right");
    auto squad = captain.root->GetComponent<SquadCaptain>();
    auto leftFollower = left.root->GetComponent<FormationFollower>();
    auto rightFollower = right.root->GetComponent<FormationFollower>();
    // Written straight into the field, as a scene script would.
    squad->squadMembers = {leftFollower, rightFollower};

    StepSeconds(4);
    // Only the captain's list was written; the link back to the captain is filled in while the
    // engine steps.
    EXPECT_EQ(leftFollower->captain, squad);
    // The slot is 2.5 to the side and 2.5 behind. Left starts about 10.6 away, under 2 s at speed
    // 6.
    EXPECT_LT(Vector3::Distance(left.root->transform().position(), {-2.5f, 0, -2.5f}), 1.1f);
    EXPECT_LT(Vector3::Distance(right.root->transform().position(), {2.5f, 0, -2.5f}), 1.1f);

    captain.root->transform().SetPosition({0, 0, 20});
    StepSeconds(5);
    // The slot moves with the captain: 20 less 2.5 is 17.5.
    EXPECT_LT(Vector3::Distance(left.root->transform().position(), {-2.5f, 0, 17.5f}), 1.1f);

    Dummy enemy = MakeDummy({0, 0, 60});
    StepSeconds(1.5f);
    ASSERT_TRUE(captain.target->IsAware());
    for (const Soldier* member : {&left, &right}) {
        EXPECT_TRUE(member->target->IsAware());
        EXPECT_EQ(member->target->currentEnemyTarget, enemy.target);
        EXPECT_TRUE(member->ai->InCombat());
    }
    EXPECT_FALSE(leftFollower->enabled) << "in combat the idle formation behaviour stops";
    EXPECT_EQ(squad->LiveMemberCount(), 2);

    left.health->Damage(1000, false);
    // The count drops although the list itself was not edited.
    EXPECT_EQ(squad->LiveMemberCount(), 1);
    captain.health->Damage(1000, false);
    EXPECT_EQ(rightFollower->captain, nullptr) << "the captain's death frees its members";
}
