/*
 * Checks that colliders report world bounds and closest points that follow their transform, and
 * that bad shape parameters are logged as errors and leave a usable value. The second part runs
 * from a table, with a fresh engine for each case.
 */
#include <gtest/gtest.h>

#include <functional>

#include "EngineFixture.h"
#include "PhysicsHelpers.h"

namespace {

class ColliderTest : public EngineFixture {};

TEST_F(ColliderTest, BoundsAndClosestPointFollowTheTransform) {
    BoxCollider* box = MakeBox("crate", {1, 2, 3}, {2, 4, 6});
    box->transform().SetRotation(Quaternion::Euler(0, 90, 0));  // x and z swap
    const Bounds b = box->bounds();
    EXPECT_NEAR((b.center - Vector3(1, 2, 3)).magnitude(), 0, 1e-5f);
    // Size (2, 4, 6) gives half sizes (1, 2, 3), and the quarter turn makes them (3, 2, 1). The
    // face in x therefore lies at 1 + 3 = 4, where the next check expects the closest point.
    EXPECT_NEAR((b.extents - Vector3(3, 2, 1)).magnitude(), 0, 1e-5f);
    EXPECT_NEAR((box->ClosestPoint({10, 2, 3}) - Vector3(4, 2, 3)).magnitude(), 0, 1e-5f);
    EXPECT_EQ(box->ClosestPoint({1.5f, 2, 3}), Vector3(1.5f, 2, 3));  // inside: itself

    SphereCollider* ball = MakeSphere("ball", {0, 0, 0}, 1);
    EXPECT_NEAR((ball->ClosestPoint({0, 5, 0}) - Vector3(0, 1, 0)).magnitude(), 0, 1e-6f);
}

// One bad call and its outcome. `act` adds the collider itself, `message` is both announced and
// searched for in the log, and `kept` checks the value left afterwards.
struct BadParameterCase {
    const char* label;
    std::function<void(GameObject&)> act;
    const char* message;
    std::function<bool(GameObject&)> kept;
};

TEST_F(ColliderTest, BadShapeParametersAreRefusedNamingTheCollider) {
    const BadParameterCase cases[] = {
        {"negative radius", [](GameObject& o) { o.AddComponent<SphereCollider>()->SetRadius(-2); },
         "Sphere radius of SphereCollider on 'thing' cannot be negative",
         [](GameObject& o) { return o.GetComponent<SphereCollider>()->radius() == 0; }},
        {"negative height", [](GameObject& o) { o.AddComponent<CapsuleCollider>()->SetHeight(-1); },
         "Capsule height of CapsuleCollider on 'thing' cannot be negative",
         [](GameObject& o) { return o.GetComponent<CapsuleCollider>()->height() == 0; }},
        {"axis out of range",
         [](GameObject& o) { o.AddComponent<CapsuleCollider>()->SetDirection(3); },
         "Capsule direction of CapsuleCollider on 'thing' must be 0, 1 or 2",
         [](GameObject& o) { return o.GetComponent<CapsuleCollider>()->direction() == 1; }},
        {"negative box size",
         [](GameObject& o) {
             // Just the negative part becomes 0; the valid x and z stay 1.
             o.AddComponent<BoxCollider>()->SetSize({1, -1, 1});
         },
         "Box size y of BoxCollider on 'thing' cannot be negative",
         [](GameObject& o) { return o.GetComponent<BoxCollider>()->size() == Vector3(1, 0, 1); }},
    };
    for (const BadParameterCase& c : cases) {
        RestartEngine();
        // The error is announced before the call that logs it.
        ExpectError(c.message);
        GameObject* thing = Make("thing");
        c.act(*thing);
        EXPECT_TRUE(LogContains(c.message)) << c.label;
        EXPECT_TRUE(c.kept(*thing)) << c.label;
    }
}

}  // namespace
