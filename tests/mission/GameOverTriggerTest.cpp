/*
 * Tests a trigger zone that ends the mission when the player walks in, and a collision counter
 * that runs down and hides the player model. For the zone, the map is chosen first, then the
 * mission starts, then EnterZone steps the physics; the dialogue and the coins follow later. The
 * counter needs no mission or physics, as its collision handler is called directly.
 */
#include <gtest/gtest.h>

#include "SceneUIManagerFixture.h"
#include "mission/GAMEOVER.h"
#include "mission/GameOverTrigger.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Collision.h"
#include "platform/physics/Rigidbody.h"
#include "state/Coins.h"

class GameOverTriggerTest : public SceneUIManagerFixture {
protected:
    // A body walking into a game-over zone: both boxes overlap at the next physics step.
    void EnterZone(const std::string& tag) {
        GameObject* zone = Make("GameOverZone");
        zone->AddComponent<BoxCollider>()->isTrigger = true;
        zone->AddComponent<GameOverTrigger>();
        GameObject* body = Make("Body");
        body->SetTag(tag);
        body->AddComponent<BoxCollider>();
        Rigidbody* rigidbody = body->AddComponent<Rigidbody>();
        // Neither object is given a position, so they overlap where they are made, and a kinematic
        // body without gravity stays there.
        rigidbody->isKinematic = true;
        rigidbody->useGravity = false;
        StepFrames(2);
    }
};

TEST_F(GameOverTriggerTest, ThePlayerEnteringEndsTheMissionByMap) {
    struct Case {
        int map;
        bool victory;
    };
    for (const Case& c : {Case{7, true}, Case{1, false}}) {
        SCOPED_TRACE("map " + std::to_string(c.map));
        NewRun();
        Prefs::SetInt("Selected_Map", c.map);
        StartMission();
        Score(4, 1);
        EnterZone("Player");
        EXPECT_EQ(CountLog("calling game over from here"), 1);
        // The dialogue comes after a delay, so 3.6 s pass before the check that just one of the
        // two is shown.
        StepSeconds(1.5f + 2.1f);
        EXPECT_EQ(ui->YouWonDialogue->activeSelf(), c.victory);
        EXPECT_EQ(ui->YouLose_Dialogue->activeSelf(), !c.victory);
        StepSeconds(5);
        ui->ShowGameOverDialoguesAfterFakeLoading();
        StepFrames(1);
        EXPECT_EQ(Coins::Balance(), c.victory ? 410 : 0) << "the endless mode pays its kills";
    }
}

TEST_F(GameOverTriggerTest, OtherBodiesPassThrough) {
    StartMission();
    EnterZone("Enemy");
    EXPECT_FALSE(LogContains("calling game over from here"));
    StepSeconds(2);
    EXPECT_FALSE(ui->YouLose_Dialogue->activeSelf());
}

TEST_F(GameOverTriggerTest, GameOverCounterHidesThePlayerAtItsLastFive) {
    ExpectError("game over.....");
    GameObject* self = Make("PlayerBody");
    self->SetTag("Player");
    auto* counter = self->AddComponent<GAMEOVER>();
    counter->player = Make("PlayerModel");
    counter->health = 10;
    // Left empty, since the tag of the counter's own object decides, not what struck it. A counted
    // hit takes 5: 10 drops to 5, then to 0, where the model is hidden.
    Collision hit;
    counter->OnCollisionEnter(hit);
    EXPECT_EQ(counter->health, 5);
    EXPECT_TRUE(counter->player->activeSelf());
    counter->OnCollisionEnter(hit);
    EXPECT_EQ(counter->health, 0);
    EXPECT_FALSE(counter->player->activeSelf());
    EXPECT_EQ(CountLog("game over....."), 2);

    GameObject* other = Make("Crate");
    auto* untagged = other->AddComponent<GAMEOVER>();
    // Starts at 5, where a counted hit would already hide the model.
    untagged->health = 5;
    untagged->player = Make("Model");
    untagged->OnCollisionEnter(hit);
    EXPECT_EQ(untagged->health, 5) << "only the player's own object counts";
    EXPECT_TRUE(untagged->player->activeSelf());
}
