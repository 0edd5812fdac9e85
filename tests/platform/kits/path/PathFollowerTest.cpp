/*
 * Checks how a follower moves an object along waypoints, fires the events attached to them,
 * pauses, stops, loops and reports paths it cannot follow. The fixture builds a walker whose
 * waypoints each call Mark, so the walker's reached list is the record of arrivals that the tests
 * compare. Events call back into the walker by operation name, and the walker's Attack in turn
 * pauses the follower that fired it.
 */
#include "platform/kits/path/PathFollower.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "EngineFixture.h"

using ::testing::ElementsAre;
using ::testing::ElementsAreArray;

namespace {

// A walker that, like the game's, stops on its path to attack when a waypoint says so.
class Walker : public Behaviour {
    COMPONENT(Walker)
public:
    // The events find these operations by their strings, so the names must match those given to
    // AddCall.
    static void Describe(TypeBuilder<Walker>& t) {
        t.Op("Attack", &Walker::Attack);
        t.Op("Mark", &Walker::Mark);
    }
    std::vector<int> reached;
    int attacks = 0;

    void Attack() {
        ++attacks;
        // A time of 0 means a pause without an end, which only Resume lifts.
        GetComponent<PathFollower>()->Pause(0);
    }
    void Mark(int waypoint) { reached.push_back(waypoint); }
};

}  // namespace

class PathFollowerTest : public EngineFixture {
protected:
    // A walker on a straight path of waypoints 10 units apart along z, speed 5.
    PathFollower* MakePath(int points, PathLoopType loop = PathLoopType::Once) {
        GameObject* go = GameObject::Create("Walker");
        // The object stays inactive while it is put together, so the follower does not start
        // before its waypoints and events are in place. Activating it at the end starts the walk.
        go->SetActive(false);
        walker = go->AddComponent<Walker>();
        auto* path = go->AddComponent<PathFollower>();
        path->loopType = loop;
        path->speed = 5;
        for (int i = 0; i < points; ++i) {
            GameObject* point = GameObject::Create("Point" + std::to_string(i));
            point->transform().SetPosition({0, 0, 10.0f * i});
            path->waypoints.emplace_back(&point->transform());
            PathWaypointEvent mark;
            mark.waypoint = i;
            // Passes the index as the argument, so reached shows both which waypoints were met and
            // in what order. Waypoint 0, where the walk begins, is marked too.
            mark.events.AddCall(walker, "Mark", i);
            path->waypointEvents.push_back(std::move(mark));
        }
        go->SetActive(true);
        return path;
    }
    float Z() const { return walker->transform().position().z; }

    // Each call to MakePath sets this anew. After an engine restart it must not be used until
    // then.
    Walker* walker = nullptr;
};

TEST_F(PathFollowerTest, AWalkerStopsToAttackAndGoesOnOnlyWhenResumed) {
    PathFollower* path = MakePath(3);
    PathWaypointEvent attack;
    attack.waypoint = 1;
    attack.events.AddCall(walker, "Attack");
    // Waypoint 1 now has two entries, its mark and this attack, and both must fire on the same
    // arrival.
    path->waypointEvents.push_back(std::move(attack));

    StepSeconds(1);
    EXPECT_NEAR(Z(), 5, 0.2f);
    ASSERT_TRUE(StepUntil([&] { return walker->attacks == 1; }, 3));
    EXPECT_FLOAT_EQ(Z(), 10);
    EXPECT_TRUE(path->IsPaused());

    StepSeconds(5);
    EXPECT_FLOAT_EQ(Z(), 10) << "a pause with no time never resumes by itself";
    EXPECT_EQ(walker->attacks, 1);

    path->Resume();
    path->ChangeSpeed(10);
    StepSeconds(0.5f);
    // Half a second at the new speed of 10 adds 5 to the held position of 10.
    EXPECT_NEAR(Z(), 15, 0.3f);
    ASSERT_TRUE(StepUntil([&] { return !path->IsMoving(); }, 3));
    EXPECT_FLOAT_EQ(Z(), 20);
    EXPECT_THAT(walker->reached, ElementsAre(0, 1, 2));
}

TEST_F(PathFollowerTest, ATimedPauseResumesByItselfAndStopEndsTheWalk) {
    PathFollower* path = MakePath(3);
    StepSeconds(0.5f);
    path->Pause(1);
    const float held = Z();
    StepSeconds(0.9f);
    EXPECT_FLOAT_EQ(Z(), held);
    // 1.4 s have now passed since a pause of 1 s, so the walker has been moving again for about
    // 0.4 s.
    StepSeconds(0.5f);
    EXPECT_GT(Z(), held);

    path->Stop();
    const float stopped = Z();
    path->Resume();
    StepSeconds(1);
    EXPECT_FLOAT_EQ(Z(), stopped) << "Resume undoes a pause, not a stop";
    EXPECT_FALSE(path->IsMoving());
}

TEST_F(PathFollowerTest, TheLoopTypeDecidesWhatFollowsTheLastWaypoint) {
    struct Case {
        PathLoopType loop;
        std::vector<int> reached;
    };
    // PingPong turns round at the ends without firing them twice: after 2 comes 1, and after 0
    // comes 1 again.
    const Case cases[] = {
        {PathLoopType::Once, {0, 1, 2}},
        {PathLoopType::Loop, {0, 1, 2, 0, 1, 2}},
        {PathLoopType::PingPong, {0, 1, 2, 1, 0, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.loop));
        RestartEngine();
        MakePath(3, c.loop);
        StepSeconds(20);
        ASSERT_GE(walker->reached.size(), c.reached.size());
        // The looping walks go on past the expected arrivals within the 20 s, so the list is cut
        // to the length being compared.
        walker->reached.resize(c.reached.size());
        EXPECT_THAT(walker->reached, ElementsAreArray(c.reached));
    }
}

// A walker under a moved, turned and scaled holder never reads back exactly the waypoint's
// position; it must still arrive.
TEST_F(PathFollowerTest, AWalkerUnderATurnedHolderStillArrivesAtEveryWaypoint) {
    GameObject* holder = GameObject::Create("Holder");
    holder->transform().SetPosition({3.7f, 0.4f, -12.3f});
    holder->transform().SetEulerAngles({0, 37, 0});
    holder->transform().SetLocalScale({1.3f, 1.3f, 1.3f});
    MakePath(3);
    // Attached after the walk is set up, so the walker's world position is now worked out through
    // the holder's offset, 37 degree turn and 1.3 scale, with rounding on the way. An exact
    // comparison with the waypoint might never succeed.
    walker->transform().SetParent(&holder->transform());
    StepSeconds(10);
    EXPECT_THAT(walker->reached, ElementsAre(0, 1, 2));
    EXPECT_NEAR(Z(), 20.0f, 1e-3f);
}

TEST_F(PathFollowerTest, APathTheWalkerCannotFollowIsReported) {
    struct Case {
        const char* what;
        int points;
        int eventWaypoint;    // -1: none added
        int destroyWaypoint;  // -1: none destroyed
        const char* message;
    };
    const Case cases[] = {
        {"no waypoints", 0, -1, -1, "PathFollower on 'Walker' has no waypoints to follow"},
        {"an event past the end", 2, 5, -1,
         "PathFollower on 'Walker' has events for waypoint 5, outside its 2 waypoints"},
        {"a waypoint destroyed mid-walk", 3, -1, 1,
         "PathFollower on 'Walker': waypoint 1 was destroyed; the walk ends"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        RestartEngine();
        // Announced before the walker is built, so that a report is expected from activation
        // onwards.
        ExpectError(c.message);
        PathFollower* path = MakePath(c.points);
        if (c.eventWaypoint >= 0) {
            PathWaypointEvent bad;
            bad.waypoint = c.eventWaypoint;
            // Added after activation but before the first frame, so the range of the events has to
            // be checked once frames run.
            path->waypointEvents.push_back(std::move(bad));
        }
        StepFrames(2);
        if (c.destroyWaypoint >= 0) {
            // The walk is already under way towards waypoint 1 when it is destroyed. The frames
            // that follow let the destruction take effect and the follower notice it.
            Object::Destroy(&path->waypoints[c.destroyWaypoint]->gameObject());
            StepFrames(2);
        }
        // Exactly one line is expected although several frames run, so a failed walk must not
        // report again each frame.
        EXPECT_EQ(CountLog(c.message), 1);
        EXPECT_FALSE(path->IsMoving());
    }
}
