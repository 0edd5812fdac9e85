// A ray cast again along the same line is answered from the memo (from its third cast) while
// nothing on its way changed; these check that every kind of change on the way gives the answer a
// new cast gives (RaycastAll, which keeps nothing, is the reference).
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "EngineFixture.h"
#include "PhysicsHelpers.h"
#include "platform/physics/Physics.h"

namespace {

constexpr int kHidden = 8;  // a layer the rays below leave out
constexpr int kMaskWithoutHidden = Physics::DefaultRaycastLayers & ~(1 << kHidden);

struct Ray {
    Vector3 origin{0, 0, 0};
    Vector3 direction{0, 0, 1};
    float maxDistance = Mathf::Infinity;
    int mask = kMaskWithoutHidden;
};

// What a cast answered, as text, so a failure shows both answers.
std::string Answer(bool found, const RaycastHit& hit) {
    if (!found) return "nothing";
    return hit.collider->name() + " at " + std::to_string(hit.distance) + " normal " +
           std::to_string(hit.normal.x) + "," + std::to_string(hit.normal.y) + "," +
           std::to_string(hit.normal.z) + " point z " + std::to_string(hit.point.z);
}

std::string Cast(const Ray& ray) {
    RaycastHit hit;
    const bool found = Physics::Raycast(ray.origin, ray.direction, hit, ray.maxDistance, ray.mask);
    return Answer(found, hit);
}

// The nearest of every hit (RaycastAll orders by distance, then by the older collider, as
// Raycast breaks ties).
std::string FreshCast(const Ray& ray) {
    const auto hits = Physics::RaycastAll(ray.origin, ray.direction, ray.maxDistance, ray.mask);
    return hits.empty() ? Answer(false, {}) : Answer(true, hits.front());
}

struct ChangeCase {
    const char* label;
    std::function<void()> build;
    std::function<void()> change;
    Ray ray;
    bool changesAnswer;  // the fresh answer differs after the change
};

GameObject& Named(const char* name) {
    return *GameObject::Find(name);
}

class RayMemoTest : public EngineFixture {};

TEST_F(RayMemoTest, ARepeatedCastGivesTheFreshAnswerWhateverChangedOnItsWay) {
    const auto nearAndFar = [] {
        MakeBox("near", {0, 0, 5});
        MakeBox("far", {0, 0, 10});
    };
    const ChangeCase cases[] = {
        {"a box moves onto the ray before the hit",
         nearAndFar,
         [] {
             MakeBox("mover", {3, 0, 2});
             Cast(Ray{});  // the memo has now seen the mover made off the ray
             Named("mover").transform().SetPosition({0, 0, 2});
         },
         {},
         true},
        {"the hit moves off the ray",
         nearAndFar,
         [] {
             Named("near").transform().SetPosition({4, 0, 5});
         },
         {},
         true},
        {"the hit turns so another face is nearer",
         [] {
             MakeBox("near", {0, 0, 5}, {1, 1, 4});
         },
         [] { Named("near").transform().SetRotation(Quaternion::Euler(0, 90, 0)); },
         {},
         true},
        {"the hit's parent moves",
         [] {
             GameObject* holder = Placed("holder", {0, 0, 0});
             Placed("near", {0, 0, 5}, &holder->transform())->AddComponent<BoxCollider>();
             MakeBox("far", {0, 0, 10});
         },
         [] {
             Named("holder").transform().SetPosition({0, 0, -2});
         },
         {},
         true},
        {"a box is added before the hit",
         nearAndFar,
         [] {
             MakeBox("new", {0, 0, 2});
         },
         {},
         true},
        {"the hit is disabled",
         nearAndFar,
         [] { Named("near").GetComponent<BoxCollider>()->enabled = false; },
         {},
         true},
        {"the hit's object is deactivated",
         nearAndFar,
         [] { Named("near").SetActive(false); },
         {},
         true},
        {"the hit grows toward the origin",
         nearAndFar,
         [] {
             Named("near").GetComponent<BoxCollider>()->SetSize({1, 1, 3});
         },
         {},
         true},
        {"the hit leaves the ray's layers",
         nearAndFar,
         [] { Named("near").SetLayer(kHidden); },
         {},
         true},
        {"a passed box joins the ray's layers",
         [] {
             MakeBox("hidden", {0, 0, 3})->gameObject().SetLayer(kHidden);
             MakeBox("far", {0, 0, 10});
         },
         [] { Named("hidden").SetLayer(0); },
         {},
         true},
        {"the hit becomes a trigger",
         nearAndFar,
         [] { Named("near").GetComponent<BoxCollider>()->isTrigger = true; },
         {},
         true},
        {"a passed trigger becomes solid",
         [] {
             MakeBox("trigger", {0, 0, 3})->isTrigger = true;
             MakeBox("far", {0, 0, 10});
         },
         [] { Named("trigger").GetComponent<BoxCollider>()->isTrigger = false; },
         {},
         true},
        {"a ray that hit nothing meets a box far along it",
         [] {
             MakeBox("aside", {5, 0, 5});
         },
         [] {
             MakeBox("far away", {0, 0, 900});
         },
         {},
         true},
        {"a box appears just within a short ray's end",
         [] {
             MakeBox("aside", {5, 0, 5});
         },
         [] {
             MakeBox("at the end", {0, 0, 20.45f});
         },
         {{0, 0, 0}, {0, 0, 1}, 20, kMaskWithoutHidden},
         true},
        {"a box as near as the hit but older",
         nearAndFar,
         [] {
             // The tie goes to the older collider, so a twin made later must not win...
             MakeBox("twin", {0, 0, 5});
             // ...while the original, re-made, is now the younger one.
             Named("near").GetComponent<BoxCollider>()->enabled = false;
             Named("near").GetComponent<BoxCollider>()->enabled = true;
         },
         {},
         true},
        {"a far sphere the ray grazes moves within its old box",
         // Grazing from 120 m away, the hit lies about 0.004 outside the sphere's box.
         [] {
             MakeSphere("grazed", {-4, 1.62926f, -10}, 0.16f);
         },
         [] {
             Named("grazed").transform().SetPosition({-4, 1.6292f, -10});
         },
         {{0, 8.6f, -130},
          Vector3(-0.0332586f, -0.0582021f, 0.997751f),
          Mathf::Infinity,
          kMaskWithoutHidden},
         true},
        {"a box moves beside the ray",
         nearAndFar,
         [] {
             MakeBox("beside", {3, 0, 2});
             Cast(Ray{});
             Named("beside").transform().SetPosition({3, 0, 3});
         },
         {},
         false},
        {"a box moves behind the hit",
         nearAndFar,
         [] {
             Named("far").transform().SetPosition({0, 0, 12});
         },
         {},
         false},
    };
    for (const ChangeCase& c : cases) {
        SCOPED_TRACE(c.label);
        c.build();
        const std::string before = Cast(c.ray);
        ASSERT_EQ(before, FreshCast(c.ray));
        ASSERT_EQ(Cast(c.ray), before);  // cast again, so the memo keeps it from now on
        c.change();
        const std::string fresh = FreshCast(c.ray);
        EXPECT_EQ(Cast(c.ray), fresh);
        EXPECT_EQ(Cast(c.ray), fresh);
        EXPECT_EQ(fresh != before, c.changesAnswer) << before << " / " << fresh;
        // The next case starts in a fresh engine.
        TearDown();
        SetUp();
    }
}

TEST_F(RayMemoTest, ABodyFallingThroughAStillRayIsSeenInTheFrameItCrossesIt) {
    MakeGround();
    MakeBox("wall", {0, 1, 10});
    SphereCollider* ball = MakeSphere("ball", {0, 6, 5}, 0.3f);
    ball->gameObject().AddComponent<Rigidbody>();
    const Ray ray{{0, 1, 0}, {0, 0, 1}};
    bool sawBall = false, sawWallAfterBall = false;
    for (int frame = 0; frame < 90; ++frame) {
        const std::string answer = Cast(ray);
        ASSERT_EQ(answer, FreshCast(ray)) << "frame " << frame;
        sawBall = sawBall || answer.starts_with("ball");
        sawWallAfterBall = sawWallAfterBall || (sawBall && answer.starts_with("wall"));
        StepFrames();
    }
    EXPECT_TRUE(sawBall);
    EXPECT_TRUE(sawWallAfterBall);
}

}  // namespace
