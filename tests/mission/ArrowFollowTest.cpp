/*
 * Runs the ArrowFollow component through whole engine frames and checks which registered object it
 * turns to, when it hides and what unregistering removes. The tests fill the arrow's lists by
 * hand, step the engine, then read back its index, distances, orientation and active flag. The
 * kill count and target live in the global Constants, so SetUp resets them first and sets the
 * target of 5 afterwards.
 */
#include <gtest/gtest.h>

#include "EngineFixture.h"
#include "mission/ArrowFollow.h"
#include "platform/kits/tactical/SoldierBaseAI.h"
#include "state/Constants.h"

class ArrowFollowTest : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        Constants::Reset();
        Constants::totalEnemies = 5;
    }
    ArrowFollow* MakeArrow() { return Make("Arrow")->AddComponent<ArrowFollow>(); }
    // Registers an object at `position`, as a soldier's base AI does when it starts.
    GameObject* Register(ArrowFollow& arrow, Vector3 position, const std::string& name = "Npc") {
        GameObject* npc = Make(name);
        npc->transform().SetPosition(position);
        // Npcs and distance are parallel lists: entry i of one belongs to entry i of the other, so
        // both must grow together.
        arrow.Npcs.push_back(npc);
        arrow.distance.push_back(0);
        return npc;
    }
};

TEST_F(ArrowFollowTest, PointsAtTheNearestFirstRegisteredWinningTies) {
    struct Case {
        const char* name;
        std::vector<float> distances;  // along x, from the arrow at the origin
        int nearest;
    };
    // For {5, -3, 8} the distances become 5, 3 and 8, so index 1 wins and the arrow has to face
    // the negative x side.
    const Case cases[] = {
        {"the nearest", {5, -3, 8}, 1},
        {"a tie goes to the first registered", {4, -4}, 0},
        {"a tie later in the list", {6, 2, -2}, 1},
        {"one soldier", {7}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case gets a new engine, so objects from the previous case cannot take part.
        RestartEngine();
        ArrowFollow* arrow = MakeArrow();
        for (float x : c.distances) Register(*arrow, {x, 0, 0});
        StepFrames(1);
        EXPECT_EQ(arrow->index, c.nearest);
        for (size_t i = 0; i < c.distances.size(); ++i)
            EXPECT_FLOAT_EQ(arrow->distance[i], std::abs(c.distances[i]));
        const float x = c.distances[static_cast<size_t>(c.nearest)];
        EXPECT_NEAR(arrow->transform().forward().x, x > 0 ? 1 : -1, 1e-4f);
    }
}

TEST_F(ArrowFollowTest, WithNobodyRegisteredItKeepsItsOrientation) {
    ArrowFollow* arrow = MakeArrow();
    // A turn of 45 degrees differs from the default, so an arrow reset to identity would be
    // noticed.
    arrow->transform().SetEulerAngles({0, 45, 0});
    const Quaternion before = arrow->transform().rotation();
    StepFrames(2);
    EXPECT_LT(Quaternion::Angle(arrow->transform().rotation(), before), 0.01f);
    EXPECT_TRUE(arrow->gameObject().activeSelf());
}

TEST_F(ArrowFollowTest, HidesForGoodOnceTheKillTargetIsReached) {
    ArrowFollow* arrow = MakeArrow();
    Register(*arrow, {0, 0, 5});
    // One short of the target of 5 keeps the arrow visible; reaching 5 hides it.
    Constants::killCounter = 4;
    StepFrames(1);
    EXPECT_TRUE(arrow->gameObject().activeSelf());
    Constants::killCounter = 5;
    StepFrames(1);
    EXPECT_FALSE(arrow->gameObject().activeSelf());
}

TEST_F(ArrowFollowTest, UnregisterRemovesEveryEntryOfTheSoldier) {
    ArrowFollow* arrow = MakeArrow();
    auto soldier = [&](const std::string& name) {
        GameObject* npc = Register(*arrow, {}, name);
        return npc->AddComponent<SoldierBaseAI>();
    };
    SoldierBaseAI* dead = soldier("Dead");
    // The same soldier registered again right behind itself (it found the arrow twice):
    // the entry that slides into a removed one's place must be examined too.
    arrow->Npcs.push_back(&dead->gameObject());
    arrow->distance.push_back(0);
    SoldierBaseAI* alive = soldier("Alive");
    arrow->Npcs.push_back(&dead->gameObject());
    arrow->distance.push_back(0);
    // Each distance is numbered by its place: the entries are Dead, Dead, Alive, Dead, so Alive
    // holds 2. The surviving {2} proves that the distances were removed in step with the soldiers.
    for (size_t i = 0; i < arrow->distance.size(); ++i) arrow->distance[i] = static_cast<float>(i);

    arrow->UnregisterNPC(nullptr);
    EXPECT_EQ(arrow->Npcs.size(), 4u) << "no soldier given: nothing removed";
    arrow->UnregisterNPC(dead);
    ASSERT_EQ(arrow->Npcs.size(), 1u);
    EXPECT_EQ(arrow->Npcs[0], &alive->gameObject());
    EXPECT_EQ(arrow->distance, std::vector<float>{2});
}
