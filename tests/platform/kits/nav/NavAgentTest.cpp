/*
 * Checks that an agent walks straight to a destination over the ground plane, stops short of it,
 * can be held and released, and refuses invalid targets. Each test sets a destination, steps time
 * and compares the position with speed multiplied by the time spent walking.
 */
#include "platform/kits/nav/NavAgent.h"

#include <gtest/gtest.h>

#include <cmath>

#include "EngineFixture.h"

class NavAgentTest : public EngineFixture {
protected:
    NavAgent* MakeAgent(const Vector3& at) {
        GameObject* go = Make("Agent");
        go->transform().SetPosition(at);
        return go->AddComponent<NavAgent>();
    }
};

TEST_F(NavAgentTest, AnAgentWalksOnTheGroundAndStopsWithinTheStoppingDistance) {
    NavAgent* agent = MakeAgent({0, 1, 0});
    agent->speed = 4;
    agent->stoppingDistance = 1.5f;
    ASSERT_TRUE(agent->SetDestination({6, 5, 8}));
    // Height is left out of the distance: from (0, 1, 0) to (6, 5, 8) it is the length of (6, 8),
    // which is 10.
    EXPECT_FLOAT_EQ(agent->remainingDistance(), 10);

    StepSeconds(1);
    EXPECT_NEAR(agent->remainingDistance(), 6, 0.1f);
    EXPECT_NEAR(agent->velocity().magnitude(), 4, 1e-3f);
    EXPECT_FALSE(agent->HasArrived());
    // Facing where it walks.
    EXPECT_GT(Vector3::Dot(agent->transform().forward(), Vector3(0.6f, 0, 0.8f)), 0.99f);

    // At speed 4 the agent covers the 8.5 units up to its stopping distance in about 2.1 s, so it
    // is at rest well before 3 s.
    StepSeconds(2);
    EXPECT_TRUE(agent->HasArrived());
    EXPECT_NEAR(agent->remainingDistance(), 1.5f, 1e-3f);
    EXPECT_FLOAT_EQ(agent->transform().position().y, 1) << "the ground height is kept";
    EXPECT_EQ(agent->velocity(), Vector3::zero());
}

TEST_F(NavAgentTest, AStoppedAgentHoldsItsGroundUntilReleased) {
    NavAgent* agent = MakeAgent({0, 0, 0});
    agent->speed = 2;
    agent->SetDestination({0, 0, 10});
    StepSeconds(1);
    agent->isStopped = true;
    const Vector3 held = agent->transform().position();
    StepSeconds(1);
    EXPECT_EQ(agent->transform().position(), held);
    // Stopping holds the agent but keeps its path, so clearing the flag is enough to go on.
    EXPECT_TRUE(agent->hasPath());
    agent->isStopped = false;
    StepSeconds(1);
    // Two walking seconds at speed 2 give 4, and the held second adds nothing.
    EXPECT_NEAR(agent->transform().position().z, 4, 0.1f);

    agent->ResetPath();
    StepSeconds(1);
    EXPECT_NEAR(agent->transform().position().z, 4, 0.1f);
    EXPECT_FLOAT_EQ(agent->remainingDistance(), 0);
}

TEST_F(NavAgentTest, ADestinationThatIsNotANumberIsRefused) {
    NavAgent* agent = MakeAgent({0, 0, 0});
    agent->SetDestination({0, 0, 5});
    ExpectError("NavAgent on 'Agent' was given a destination that is not a number");
    EXPECT_FALSE(agent->SetDestination({std::nanf(""), 0, 0}));
    // The refused call leaves the earlier destination in place.
    EXPECT_EQ(agent->destination(), Vector3(0, 0, 5));
}
