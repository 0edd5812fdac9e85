/*
 * Casts rays at small scenes and compares the hits with answers worked out by hand. The two table
 * tests pair a scene builder with a ray and its expected result, and restart the engine before
 * each row so that rows cannot see each other's objects. The other tests build one scene and query
 * it, several of them changing it between queries, so the order of their statements is part of the
 * check. Where a name and a distance are enough they use HitName, which turns a miss into an empty
 * string; tests of points, normals and bodies read the RaycastHit itself.
 */
#include <gtest/gtest.h>

#include <functional>

#include "EngineFixture.h"
#include "PhysicsHelpers.h"
#include "platform/physics/Physics.h"

namespace {

// Compares each component on its own, so a failure shows which axis is off.
void ExpectNear(Vector3 actual, Vector3 expected, const std::string& what) {
    EXPECT_NEAR(actual.x, expected.x, 1e-4f) << what;
    EXPECT_NEAR(actual.y, expected.y, 1e-4f) << what;
    EXPECT_NEAR(actual.z, expected.z, 1e-4f) << what;
}

// On a miss this returns "" and leaves *distance as it was, so a caller must not read the distance
// without checking the name first.
std::string HitName(Vector3 origin, Vector3 direction, float maxDistance = Mathf::Infinity,
                    int mask = Physics::DefaultRaycastLayers, float* distance = nullptr) {
    RaycastHit hit;
    if (!Physics::Raycast(origin, direction, hit, maxDistance, mask)) return "";
    if (distance) *distance = hit.distance;
    return hit.collider->name();
}

// The rays of these cases all run along +z, so a row holds no direction. The distance of a row
// that expects no hit is not compared.
struct OrderCase {
    const char* label;
    std::function<void()> build;
    Vector3 origin;
    float maxDistance;
    int mask;
    const char* expected;  // "" for no hit
    float distance;
};

class RaycastTest : public EngineFixture {};

TEST_F(RaycastTest, FindsTheNearestSolidHitTheMaskAndDistanceAllow) {
    const Vector3 forward = Vector3::forward();
    const OrderCase cases[] = {
        {"nearest of two",
         [] {
             // The far box is made first, so returning the first collider created would fail. The
             // near face is at 5 - 0.5 = 4.5.
             MakeBox("far", {0, 0, 10});
             MakeBox("near", {0, 0, 5});
         },
         {0, 0, 0},
         Mathf::Infinity,
         Physics::DefaultRaycastLayers,
         "near",
         4.5f},
        {"trigger in front is passed",
         [] {
             MakeBox("trigger", {0, 0, 3})->isTrigger = true;
             MakeBox("solid", {0, 0, 8});
         },
         {0, 0, 0},
         Mathf::Infinity,
         Physics::DefaultRaycastLayers,
         "solid",
         7.5f},
        {"mask leaves out the near layer",
         [] {
             MakeBox("layer8", {0, 0, 3})->gameObject().SetLayer(8);
             MakeBox("layer0", {0, 0, 6});
         },
         {0, 0, 0},
         Mathf::Infinity,
         ~(1 << 8),
         "layer0",
         5.5f},
        {"mask of only that layer",
         [] {
             MakeBox("layer0", {0, 0, 3});
             MakeBox("layer8", {0, 0, 6})->gameObject().SetLayer(8);
         },
         {0, 0, 0},
         Mathf::Infinity,
         1 << 8,
         "layer8",
         5.5f},
        {"Ignore Raycast is skipped by default",
         [] {
             // Layer 2 is the one DefaultRaycastLayers leaves out; the next case hits the same box
             // by passing AllLayers.
             MakeBox("ignored", {0, 0, 3})->gameObject().SetLayer(2);
             MakeBox("seen", {0, 0, 6});
         },
         {0, 0, 0},
         Mathf::Infinity,
         Physics::DefaultRaycastLayers,
         "seen",
         5.5f},
        {"Ignore Raycast is hit with all layers",
         [] {
             MakeBox("ignored", {0, 0, 3})->gameObject().SetLayer(2);
         },
         {0, 0, 0},
         Mathf::Infinity,
         Physics::AllLayers,
         "ignored",
         2.5f},
        {"beyond max distance",
         [] {
             // The near face is at 9.5, just past the limit of 9.4: the surface counts, not the
             // object's center.
             MakeBox("far", {0, 0, 10});
         },
         {0, 0, 0},
         9.4f,
         Physics::DefaultRaycastLayers,
         "",
         0},
        {"face exactly at max distance",
         [] {
             // The limit is inclusive: a face at exactly 9.5 is still hit with a maximum of 9.5.
             MakeBox("far", {0, 0, 10});
         },
         {0, 0, 0},
         9.5f,
         Physics::DefaultRaycastLayers,
         "far",
         9.5f},
        {"behind the origin",
         [] {
             MakeBox("behind", {0, 0, -5});
         },
         {0, 0, 0},
         Mathf::Infinity,
         Physics::DefaultRaycastLayers,
         "",
         0},
        {"start inside a box",
         [] {
             // A collider that holds the origin is passed altogether; neither its far face at z =
             // 2 nor a hit at distance 0 may be reported.
             MakeBox("around", {0, 0, 0}, {4, 4, 4});
             MakeBox("next", {0, 0, 5});
         },
         {0, 0, 0},
         Mathf::Infinity,
         Physics::DefaultRaycastLayers,
         "next",
         4.5f},
        {"start inside a sphere",
         [] {
             MakeSphere("around", {0, 0, 0}, 2);
             MakeBox("next", {0, 0, 5});
         },
         {0, 0, 0},
         Mathf::Infinity,
         Physics::DefaultRaycastLayers,
         "next",
         4.5f},
        {"start inside a capsule",
         [] {
             MakeCapsule("around", {0, 0, 0}, 1, 4);
             MakeBox("next", {0, 0, 5});
         },
         {0, 0, 0},
         Mathf::Infinity,
         Physics::DefaultRaycastLayers,
         "next",
         4.5f},
        {"through the bounds but beside every shape",
         [] {
             // The ray lies inside each shape's axis-aligned bounds but misses the shape. The
             // capsule's lower cap is centered at (0.9, 0.9), about 1.27 from the ray against a
             // radius of 1. The sphere's center is about 1.13 away, also with radius 1. The turned
             // box has a face 0.6 from its center on the side toward the ray, which passes 1.13
             // away. A test of bounds alone would report a hit.
             MakeCapsule("capsule", {0.9f, 1.9f, 5}, 1, 4);
             MakeSphere("sphere", {0.8f, 0.8f, 9}, 1);
             MakeBox("box", {0.8f, 0.8f, 12}, {1.2f, 1.2f, 1.2f}, Quaternion::Euler(0, 0, 45));
         },
         {0, 0, 0},
         Mathf::Infinity,
         Physics::AllLayers,
         "",
         0},
        {"start on the near face",
         [] {
             // The near face is at 0.5 - 0.5 = 0, right at the origin. Unlike a start inside the
             // box, this is a hit at distance 0.
             MakeBox("touching", {0, 0, 0.5f});
         },
         {0, 0, 0},
         Mathf::Infinity,
         Physics::DefaultRaycastLayers,
         "touching",
         0},
    };
    for (const OrderCase& c : cases) {
        RestartEngine();
        c.build();
        // A value no hit can have, so a distance that was never written shows up in the check
        // below.
        float distance = -1;
        EXPECT_EQ(HitName(c.origin, forward, c.maxDistance, c.mask, &distance), c.expected)
            << c.label;
        // An expected name of "" begins with the terminating zero, so rows without a hit skip the
        // distance check.
        if (*c.expected) {
            EXPECT_NEAR(distance, c.distance, 1e-4f) << c.label;
        }
    }
}

// The expected distance is not stored but worked out as the length from origin to point, so the
// point has to lie on the ray.
struct ShapeCase {
    const char* label;
    std::function<void()> build;
    Vector3 origin, direction;
    Vector3 point, normal;
};

TEST_F(RaycastTest, ReportsEachShapesSurfacePointAndNormal) {
    // The sine and cosine of 45 degrees, the components of the turned box's face normal.
    const float s = 0.70710678f;
    const ShapeCase cases[] = {
        {"box face",
         [] {
             MakeBox("it", {0, 0, 5}, {2, 2, 2});
         },
         {0, 0, 0},
         {0, 0, 1},
         {0, 0, 4},
         {0, 0, -1}},
        {"box from above",
         [] {
             MakeBox("it", {0, 0, 5}, {2, 2, 2});
         },
         {0.5f, 10, 5},
         {0, -1, 0},
         {0.5f, 1, 5},
         {0, 1, 0}},
        {"box turned 45 degrees",
         [] {
             // Turned by 45 degrees, the box points an edge at the ray, at z = 5 - 1.414. The face
             // falls back one unit in z for each unit in x, so at x = 0.5 it is hit at 5.5 - 1.414
             // = 4.086.
             MakeBox("it", {0, 0, 5}, {2, 2, 2}, Quaternion::Euler(0, 45, 0));
         },
         {0.5f, 0, 0},
         {0, 0, 1},
         {0.5f, 0, 5.5f - 1.41421356f},
         {s, 0, -s}},
        {"box scaled by its object",
         [] {
             // The object's scale widens the unit box to 2 along x, which puts its left face at x
             // = -1.
             MakeBox("it", {0, 0, 5})->transform().SetLocalScale({2, 1, 1});
         },
         {-10, 0, 5},
         {1, 0, 0},
         {-1, 0, 5},
         {-1, 0, 0}},
        {"box with an offset center",
         [] {
             // The collider's center is an offset from the object: 5 + 1 = 6, less half the size,
             // gives a face at 5.5.
             MakeBox("it", {0, 0, 5})->SetCenter({0, 0, 1});
         },
         {0, 0, 0},
         {0, 0, 1},
         {0, 0, 5.5f},
         {0, 0, -1}},
        {"sphere head on",
         [] {
             MakeSphere("it", {0, 0, 5}, 1);
         },
         {0, 0, 0},
         {0, 0, 1},
         {0, 0, 4},
         {0, 0, -1}},
        {"sphere off center",
         [] {
             // At 0.6 from the axis the unit sphere is sqrt(1 - 0.36) = 0.8 deep, so the hit is at
             // 5 - 0.8 = 4.2. With radius 1 the normal is simply the point minus the center.
             MakeSphere("it", {0, 0, 5}, 1);
         },
         {0.6f, 0, 0},
         {0, 0, 1},
         {0.6f, 0, 4.2f},
         {0.6f, 0, -0.8f}},
        {"sphere radius scaled by the largest axis",
         [] {
             // A sphere stays round under uneven scale: the largest factor, 3, makes the radius
             // 1.5 although the ray runs along an axis scaled by 1.
             MakeSphere("it", {0, 0, 5}, 0.5f)->transform().SetLocalScale({1, 3, 1});
         },
         {0, 0, 0},
         {0, 0, 1},
         {0, 0, 3.5f},
         {0, 0, -1}},
        {"capsule side",
         [] {
             MakeCapsule("it", {0, 0, 5}, 0.5f, 3);
         },
         {0, 0, 0},
         {0, 0, 1},
         {0, 0, 4.5f},
         {0, 0, -1}},
        {"capsule cap from the side",
         [] {
             // With height 3 and radius 0.5 the upper cap is centered at y = 1. The ray passes 0.3
             // above that, where the cap is sqrt(0.25 - 0.09) = 0.4 deep, giving z = 4.6 and the
             // normal (0, 0.3, -0.4) / 0.5.
             MakeCapsule("it", {0, 0, 5}, 0.5f, 3);
         },
         {0, 1.3f, 0},
         {0, 0, 1},
         {0, 1.3f, 4.6f},
         {0, 0.6f, -0.8f}},
        {"capsule along its axis",
         [] {
             MakeCapsule("it", {0, 0, 5}, 0.5f, 3);
         },
         {0, -10, 5},
         {0, 1, 0},
         {0, -1.5f, 5},
         {0, -1, 0}},
        {"capsule lying along x",
         [] {
             MakeCapsule("it", {0, 0, 5}, 0.5f, 4, 0);
         },
         {-10, 0, 5},
         {1, 0, 0},
         {-2, 0, 5},
         {-1, 0, 0}},
        {"mesh collider as its bounds",
         [] {
             // The bounds are local to the object, so they are centered at (0, 1, 5) in the world
             // and the near face is at z = 4.
             Placed("it", {0, 0, 5})
                 ->AddComponent<MeshCollider>()
                 ->SetMeshBounds(Bounds({0, 1, 0}, {2, 2, 2}));
         },
         {0, 1, 0},
         {0, 0, 1},
         {0, 1, 4},
         {0, 0, -1}},
    };
    for (const ShapeCase& c : cases) {
        RestartEngine();
        c.build();
        RaycastHit hit;
        // A miss ends the test here, because the fields of hit mean nothing without one.
        ASSERT_TRUE(Physics::Raycast(c.origin, c.direction, hit)) << c.label;
        ExpectNear(hit.point, c.point, c.label);
        ExpectNear(hit.normal, c.normal, c.label);
        EXPECT_NEAR(hit.distance, (c.point - c.origin).magnitude(), 1e-4f) << c.label;
    }
}

TEST_F(RaycastTest, DisabledCollidersAndInactiveObjectsAreNotHit) {
    BoxCollider* disabled = MakeBox("disabled", {0, 0, 3});
    disabled->enabled = false;
    GameObject* hidden = &MakeBox("hidden", {0, 0, 6})->gameObject();
    hidden->SetActive(false);
    GameObject* parent = Placed("parent", {0, 0, 0});
    // The child stays active itself; it is its parent's state that takes it out of the queries.
    GameObject* child = Placed("child", {0, 0, 7.5f}, &parent->transform());
    child->AddComponent<BoxCollider>();
    parent->SetActive(false);
    MakeBox("visible", {0, 0, 9});
    EXPECT_EQ(HitName({0, 0, 0}, {0, 0, 1}), "visible");

    disabled->enabled = true;
    EXPECT_EQ(HitName({0, 0, 0}, {0, 0, 1}), "disabled");
    // The nearest box has to go before the ones behind it can be seen. For the same reason the
    // child at 7.5 is brought back before the hidden box at 6, which would cover it.
    Object::DestroyImmediate(&disabled->gameObject());
    parent->SetActive(true);
    EXPECT_EQ(HitName({0, 0, 0}, {0, 0, 1}), "child");
    hidden->SetActive(true);
    EXPECT_EQ(HitName({0, 0, 0}, {0, 0, 1}), "hidden");
}

TEST_F(RaycastTest, FollowsObjectsMovedBetweenQueries) {
    BoxCollider* box = MakeBox("box", {0, 0, 5});
    EXPECT_EQ(HitName({0, 0, 0}, {0, 0, 1}), "box");
    box->transform().SetPosition({10, 0, 5});
    EXPECT_EQ(HitName({0, 0, 0}, {0, 0, 1}), "");
    EXPECT_EQ(HitName({10, 0, 0}, {0, 0, 1}), "box");

    // A child collider follows its parent's move, turn and scale.
    GameObject* parent = Placed("parent", {0, 0, 0});
    GameObject* child = Placed("child", {0, 0, 5}, &parent->transform());
    child->AddComponent<SphereCollider>();
    float distance = 0;
    EXPECT_EQ(
        HitName({0, 0, -10}, {0, 0, 1}, Mathf::Infinity, Physics::DefaultRaycastLayers, &distance),
        "child");
    // The default radius is 0.5, so the ray from z = -10 meets the sphere at 4.5, after 14.5.
    EXPECT_NEAR(distance, 14.5f, 1e-4f);
    parent->transform().SetRotation(Quaternion::Euler(0, 90, 0));  // child now at (5, 0, 0)
    EXPECT_EQ(HitName({5, 10, 0}, {0, -1, 0}), "child");
    parent->transform().SetLocalScale({2, 2, 2});  // child at (10, 0, 0), radius 1
    EXPECT_EQ(
        HitName({10, 10, 0}, {0, -1, 0}, Mathf::Infinity, Physics::DefaultRaycastLayers, &distance),
        "child");
    EXPECT_NEAR(distance, 9.0f, 1e-4f);
    // A shape parameter change counts as well.
    child->GetComponent<SphereCollider>()->SetCenter({0, 1, 0});
    // The center offset is scaled with the parent: 1 becomes 2, the top of the sphere rises to 2 +
    // 1 = 3, and the ray from y = 10 travels 7.
    EXPECT_EQ(
        HitName({10, 10, 0}, {0, -1, 0}, Mathf::Infinity, Physics::DefaultRaycastLayers, &distance),
        "child");
    EXPECT_NEAR(distance, 7.0f, 1e-4f);
}

TEST_F(RaycastTest, WithoutAutoSyncMovesShowFromTheNextFrameOrSync) {
    BoxCollider* box = MakeBox("box", {0, 0, 5});
    Physics::SetAutoSyncTransforms(false);
    // This first query fixes the positions the rest of the frame works with, so it must come
    // before the move.
    EXPECT_EQ(HitName({0, 0, 0}, {0, 0, 1}), "box");
    box->transform().SetPosition({10, 0, 5});
    EXPECT_EQ(HitName({0, 0, 0}, {0, 0, 1}), "box") << "moved after this frame's first query";
    // New and reshaped colliders are seen at once, even when moved right after creation.
    MakeBox("new", {0, 0, 0})->transform().SetPosition({20, 0, 5});
    EXPECT_EQ(HitName({20, 0, 0}, {0, 0, 1}), "new");
    // Reshaping takes in the pending move too. The box now spans z from -10 to 20 at x = 10, so
    // the ray starts at -20 to be outside it.
    box->SetSize({1, 1, 30});
    EXPECT_EQ(HitName({10, 0, -20}, {0, 0, 1}), "box");
    Physics::SyncTransforms();
    EXPECT_EQ(HitName({0, 0, 0}, {0, 0, 1}), "");

    box->transform().SetPosition({0, 0, 5});
    StepFrames(1);
    // The box still has its length of 30, so a ray from z = 0 would start inside it and pass it;
    // hence the start at -20.
    EXPECT_EQ(HitName({0, 0, -20}, {0, 0, 1}), "box");
}

// The limb has a collider but no Rigidbody of its own, so its hit reports the transform and body
// of the parent that has one. The wall belongs to no body and reports its own transform with an
// empty rigidbody.
TEST_F(RaycastTest, HitNamesTheBodyTransformForCollidersOfABody) {
    GameObject* body = Placed("body", {0, 0, 5});
    body->AddComponent<Rigidbody>()->isKinematic = true;
    Placed("limb", {0, 0, 5}, &body->transform())->AddComponent<BoxCollider>();
    MakeBox("wall", {3, 0, 5});

    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit));
    EXPECT_EQ(hit.collider->name(), "limb");
    EXPECT_EQ(hit.transform().Get(), &body->transform());
    EXPECT_EQ(hit.rigidbody().Get(), body->GetComponent<Rigidbody>().Get());

    ASSERT_TRUE(Physics::Raycast({3, 0, 0}, {0, 0, 1}, hit));
    EXPECT_EQ(hit.transform()->name(), "wall");
    EXPECT_FALSE(hit.rigidbody());
}

TEST_F(RaycastTest, RaycastAllListsEveryHitNearestFirst) {
    // Made out of order, so the sorted result cannot come from creation order. The near faces are
    // at 2.5 for a, 4.5 for the trigger, 5.5 for b and 8.5 for c, which is why a limit of 7 drops
    // c alone.
    MakeBox("c", {0, 0, 9});
    MakeBox("a", {0, 0, 3});
    MakeBox("trigger", {0, 0, 5})->isTrigger = true;
    MakeBox("b", {0, 0, 6});
    MakeBox("aside", {4, 0, 6});
    auto names = [](const std::vector<RaycastHit>& hits) {
        std::vector<std::string> out;
        for (const RaycastHit& hit : hits) out.push_back(hit.collider->name());
        return out;
    };
    EXPECT_EQ(names(Physics::RaycastAll({0, 0, 0}, {0, 0, 1})),
              (std::vector<std::string>{"a", "b", "c"}));
    EXPECT_EQ(names(Physics::RaycastAll({0, 0, 0}, {0, 0, 1}, 7)),
              (std::vector<std::string>{"a", "b"}));
    EXPECT_EQ(names(Physics::RaycastAll({0, 0, 0}, {0, 0, 1}, Mathf::Infinity, Physics::AllLayers,
                                        QueryTriggerInteraction::Collide)),
              (std::vector<std::string>{"a", "trigger", "b", "c"}));
}

// A zero direction or a negative distance must end as a plain miss, even with a box straight
// ahead.
TEST_F(RaycastTest, DegenerateRaysFindNothing) {
    MakeBox("box", {0, 0, 5});
    EXPECT_FALSE(Physics::Raycast({0, 0, 0}, Vector3::zero()));
    EXPECT_FALSE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, -1.0f));
    EXPECT_TRUE(Physics::RaycastAll({0, 0, 0}, Vector3::zero()).empty());
    // A direction of any length works as its unit direction.
    float distance = 0;
    EXPECT_EQ(
        HitName({0, 0, 0}, {0, 0, 20}, Mathf::Infinity, Physics::DefaultRaycastLayers, &distance),
        "box");
    // The distance is in world units: 4.5, not 4.5 / 20 = 0.225 in multiples of the direction
    // passed in.
    EXPECT_NEAR(distance, 4.5f, 1e-5f);
}

}  // namespace
