/*
 * Checks which colliders a sphere query returns: by the distance from its center to their surface,
 * then by layer, trigger setting and whether they take part at all. All queries go through one
 * helper that turns the result into names. The distance cases come from a table, each with its own
 * engine and a single collider.
 */
#include <gtest/gtest.h>

#include <functional>

#include "EngineFixture.h"
#include "PhysicsHelpers.h"
#include "platform/physics/Physics.h"

using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace {

class OverlapSphereTest : public EngineFixture {
protected:
    // Keeps the order of the query's result, so ElementsAre checks that as well. The defaults let
    // everything through, and a test narrows only the filter it is about.
    std::vector<std::string> Reached(
        Vector3 center, float radius, int mask = Physics::AllLayers,
        QueryTriggerInteraction triggers = QueryTriggerInteraction::Collide) {
        std::vector<std::string> names;
        for (const Ref<Collider>& c : Physics::OverlapSphere(center, radius, mask, triggers))
            names.push_back(c->name());
        return names;
    }
};

// `build` must create exactly one collider, because the test compares the number of results with 1
// or 0. It runs after the engine restart, so nothing from an earlier case is left.
struct ReachCase {
    const char* label;
    std::function<void()> build;
    float radius;
    bool reached;
};

// A blast of `radius` at the origin against one collider.
TEST_F(OverlapSphereTest, ReachesByDistanceToTheSurfaceNotToTheCenter) {
    const ReachCase cases[] = {
        {"box face within reach, center beyond",
         [] {
             MakeBox("it", {3, 0, 0}, {2, 2, 2});
         },
         2.1f, true},
        {"box face just beyond reach",
         [] {
             // The box spans 2 to 4 in x, so its near face is 2 away: 2.1 reaches it and 1.9 does
             // not.
             MakeBox("it", {3, 0, 0}, {2, 2, 2});
         },
         1.9f, false},
        {"box corner beyond reach though its bounds are within",
         [] {
             // The turn makes a flat side face the origin. The center is 2.83 away and the side 1
             // nearer, at 1.83, while the bounds start at 0.59 on both axes, just 0.83 away. So
             // 1.6 reaches the bounds alone, and 1.9 the box too.
             MakeBox("it", {2, 2, 0}, {2, 2, 2}, Quaternion::Euler(0, 0, 45));
         },
         1.6f, false},
        {"turned box edge within reach",
         [] {
             MakeBox("it", {2, 2, 0}, {2, 2, 2}, Quaternion::Euler(0, 0, 45));
         },
         1.9f, true},
        {"sphere surface within reach",
         [] {
             MakeSphere("it", {0, 0, 4}, 1);
         },
         3.05f, true},
        {"sphere surface beyond reach",
         [] {
             MakeSphere("it", {0, 0, 4}, 1);
         },
         2.95f, false},
        {"capsule end within reach",
         [] {
             // The height includes the round ends, so the lower tip lies at 3 - 4 / 2 = 1.
             MakeCapsule("it", {0, 3, 0}, 0.5f, 4);
         },
         1.05f, true},
        {"capsule end beyond reach",
         [] {
             MakeCapsule("it", {0, 3, 0}, 0.5f, 4);
         },
         0.95f, false},
        {"blast inside a box",
         [] {
             // The center is inside, so the distance is 0 and any radius reaches.
             MakeBox("it", {0, 0, 0}, {10, 10, 10});
         },
         0.1f, true},
        {"zero radius touching nothing",
         [] {
             MakeBox("it", {3, 0, 0});
         },
         0.0f, false},
    };
    for (const ReachCase& c : cases) {
        RestartEngine();
        c.build();
        EXPECT_EQ(Reached({0, 0, 0}, c.radius).size(), c.reached ? 1u : 0u) << c.label;
    }
}

TEST_F(OverlapSphereTest, FiltersByLayerTriggerAndParticipation) {
    MakeBox("props", {1, 0, 0});
    MakeBox("enemy", {-1, 0, 0})->gameObject().SetLayer(13);
    MakeBox("zone", {0, 1, 0})->isTrigger = true;
    MakeBox("disabled", {0, -1, 0})->enabled = false;
    MakeBox("hidden", {0, 0, 1})->gameObject().SetActive(false);
    MakeBox("far", {0, 0, 9});
    // The disabled and hidden boxes are just as near as the three found, so distance cannot be
    // what leaves them out.
    EXPECT_THAT(Reached({0, 0, 0}, 2), ElementsAre("props", "enemy", "zone"));
    EXPECT_THAT(Reached({0, 0, 0}, 2, 1 << 13), ElementsAre("enemy"));
    EXPECT_THAT(Reached({0, 0, 0}, 2, Physics::AllLayers, QueryTriggerInteraction::Ignore),
                ElementsAre("props", "enemy"));
}

TEST_F(OverlapSphereTest, ANegativeRadiusIsRefusedWithAnError) {
    MakeBox("box", {0, 0, 0});
    ExpectError("Physics.OverlapSphere: the radius must be zero or more, not -1");
    EXPECT_THAT(Reached({0, 0, 0}, -1), IsEmpty());
}

}  // namespace
