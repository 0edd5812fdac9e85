/*
 * Checks how a drone falls apart once its health is used up, through the attack button and by
 * direct damage, and does the same for ENTERDEAD, along with the turning fan of MOTORS. MakeDrone
 * builds the target and records its parts in the fixture, MakeAttack places a player facing it at
 * the same height, and Loose reads the result from a part.
 */
#include <gtest/gtest.h>

#include "EngineFixture.h"
#include "mission/DRONEDEAD.h"
#include "mission/ENTERDEAD.h"
#include "mission/MOTORS.h"
#include "mission/Player_DroneAttack.h"
#include "platform/media/Renderer.h"
#include "platform/physics/BoxCollider.h"

class Player_DroneAttackTest : public EngineFixture {
protected:
    // A drone straight ahead of the player (+z), made of `partCount` parts, each with a
    // kinematic body, a switched-off box collider and a renderer.
    DRONEDEAD* MakeDrone(int partCount, float z = 30) {
        drone = Make("Drone");
        drone->transform().SetPosition({0, 1, z});
        drone->AddComponent<BoxCollider>()->SetSize({2, 2, 2});
        auto* health = drone->AddComponent<DRONEDEAD>();
        health->drone = drone;
        health->particlsystem = Make("Sparks");
        health->particlsystem->SetActive(false);
        for (int i = 0; i < partCount; ++i) {
            // Made without a parent, so removing the drone later does not take the parts with it.
            GameObject* part = Make("Part" + std::to_string(i));
            auto* body = part->AddComponent<Rigidbody>();
            body->isKinematic = true;
            // The collider and renderer sit one level below the body, so the break-up has to look
            // into its children.
            GameObject* piece = Make("Piece", &part->transform());
            piece->AddComponent<BoxCollider>()->enabled = false;
            piece->AddComponent<Renderer>();
            health->parts.push_back(body);
            parts.push_back(part);
        }
        return health;
    }
    Player_DroneAttack* MakeAttack() {
        GameObject* player = Make("Player");
        player->transform().SetPosition({0, 1, 0});
        auto* attack = Make("AttackButton")->AddComponent<Player_DroneAttack>();
        attack->player = player;
        return attack;
    }
    static bool Loose(GameObject& part) {
        return !part.GetComponent<Rigidbody>()->isKinematic &&
               part.GetComponentInChildren<BoxCollider>()->enabled &&
               part.GetComponentInChildren<Renderer>()->material().color == Color::black();
    }
    GameObject* drone = nullptr;
    std::vector<GameObject*> parts;
};

TEST_F(Player_DroneAttackTest, OneHitBreaksTheDroneApartAndItGoesFiveSecondsLater) {
    // One part beyond the limit of 16: indexes 0 to 15 must come loose and index 16 must stay
    // whole.
    DRONEDEAD* health = MakeDrone(DRONEDEAD::kParts + 1);
    Player_DroneAttack* attack = MakeAttack();
    StepFrames(1);
    CallOp(*attack, "killdrone");
    EXPECT_LE(health->health, 0);
    EXPECT_TRUE(health->particlsystem->activeSelf());
    for (int i = 0; i < DRONEDEAD::kParts; ++i) EXPECT_TRUE(Loose(*parts[i])) << "part " << i;
    EXPECT_FALSE(Loose(*parts[DRONEDEAD::kParts])) << "only the first 16 parts come loose";
    // A Ref tests false after its object is destroyed, which the raw drone pointer cannot tell.
    Ref<GameObject> gone = drone;
    // 4.9 s and then 0.2 s more bracket the 5 s delay.
    StepSeconds(4.9f);
    EXPECT_TRUE(gone);
    StepSeconds(0.2f);
    EXPECT_FALSE(gone);
}

TEST_F(Player_DroneAttackTest, AShotThatMissesTheDroneDoesNothing) {
    DRONEDEAD* health = MakeDrone(2);
    // The box is 2 wide, so it now spans x = 9 to 11 and the line ahead of the player at x = 0
    // misses it.
    drone->transform().SetPosition({10, 1, 30});
    Player_DroneAttack* attack = MakeAttack();
    StepFrames(1);
    attack->killdrone();
    EXPECT_EQ(health->health, 10);
    EXPECT_FALSE(Loose(*parts[0]));
}

// Scenes may supply fewer parts, bodies or fans than the drone models have.
TEST_F(Player_DroneAttackTest, ShortListsActOnTheEntriesThatExist) {
    DRONEDEAD* health = MakeDrone(3);
    // The list becomes set, unset, set, set; stopping at the gap would leave the last two parts
    // whole.
    health->parts.insert(health->parts.begin() + 1, Ref<Rigidbody>());  // an unset entry
    health->takedamage(50);
    for (GameObject* part : parts) EXPECT_TRUE(Loose(*part));

    GameObject* other = Make("Other");
    auto* enter = other->AddComponent<ENTERDEAD>();
    enter->drone = other;
    enter->particle = Make("Smoke");
    enter->health = 5;
    GameObject* body = Make("Body");
    enter->body = {body->AddComponent<Rigidbody>()};
    enter->body.front()->isKinematic = true;
    // 5 - 5 = 0, so reaching exactly zero is enough to break up.
    enter->takedamage(5);
    EXPECT_FALSE(enter->body.front()->isKinematic);

    auto* motors = Make("Motors")->AddComponent<MOTORS>();
    GameObject* fan = Make("Fan");
    motors->fans = {fan};
    StepFrames(1);
    EXPECT_NEAR(fan->transform().localEulerAngles().z, 100, 1e-3f);
    Ref<GameObject> enterGone = other;
    StepSeconds(3.1f);
    EXPECT_FALSE(enterGone);
}
