/*
 * Runs bodies through the engine's fixed steps and compares their motion with closed formulas
 * where there are some, and with loose bounds where contacts decide the result. Free-motion tests
 * use MakeBody, which adds no collider, so nothing but forces can act; contact tests put a
 * Rigidbody on a shape from the helpers. Formulas that depend on time take the number of steps
 * really run, from Steps(), rather than the seconds asked for. Table tests restart the engine for
 * each row, which also brings back settings such as gravity.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "EngineFixture.h"
#include "PhysicsHelpers.h"
#include "platform/physics/Physics.h"
#include "platform/physics/PhysicsWorld.h"

namespace {

// Has to equal the engine's fixed step, since Steps() divides the fixed time by it and the
// expected values are built on it.
constexpr float kStep = 0.02f;

// Applies the same push in every FixedUpdate.
class Pusher : public Behaviour {
public:
    COMPONENT(Pusher)
public:
    Vector3 push;
    ForceMode mode = ForceMode::Force;
    // A force or acceleration lasts for one step, so a steady push must be given again in each.
    // The object needs a Rigidbody before this first runs.
    void FixedUpdate() override { GetComponent<Rigidbody>()->AddForce(push, mode); }
};

class RigidbodyTest : public EngineFixture {
protected:
    // Physics steps run so far.
    int Steps() { return static_cast<int>(std::lround(engine().Clock().fixedTime / kStep)); }

    Rigidbody* MakeBody(Vector3 position, float mass = 1) {
        auto* body = Placed("body", position)->AddComponent<Rigidbody>();
        body->mass = mass;
        return body;
    }
};

// The expectations are functions of the step count, because the number of steps that fit in the
// simulated time is read afterwards. A height of NAN means the position is not checked.
struct MotionCase {
    const char* label;
    std::function<void(Rigidbody&)> setup;
    // Expected height and vertical velocity after n steps of 0.02 s.
    std::function<float(int)> height, speed;
};

// Velocity is updated before position in a step, so the first step already moves the body by g *
// dt * dt and the sum over n steps is n * (n + 1) / 2. After 75 steps that is a fall of 11.18 m,
// where the continuous formula gives 11.04, far outside the tolerance.
TEST_F(RigidbodyTest, IntegratesGravityForcesAndImpulsesStepByStep) {
    const float g = -9.81f, dt = kStep;
    const MotionCase cases[] = {
        {"gravity", [](Rigidbody&) {}, [=](int n) { return g * dt * dt * n * (n + 1) / 2; },
         [=](int n) { return g * dt * n; }},
        {"the world's gravity setting",
         [](Rigidbody&) {
             Physics::SetGravity({0, -2, 0});
         },
         [=](int n) { return -2 * dt * dt * n * (n + 1) / 2; }, [=](int n) { return -2 * dt * n; }},
        {"impulse divides by mass",
         [](Rigidbody& b) {
             b.useGravity = false;
             b.mass = 2;
             // The mass is set first because an impulse changes the velocity during the call: 10 /
             // 2 = 5 m/s.
             b.AddForce({0, 10, 0}, ForceMode::Impulse);
         },
         [=](int n) { return 5 * dt * n; }, [](int) { return 5.0f; }},
        {"velocity change ignores mass",
         [](Rigidbody& b) {
             b.useGravity = false;
             b.mass = 4;
             b.AddForce({0, 3, 0}, ForceMode::VelocityChange);
         },
         [=](int n) { return 3 * dt * n; }, [](int) { return 3.0f; }},
        {"a force acts for one step",
         [](Rigidbody& b) {
             b.useGravity = false;
             b.mass = 2;
             // 100 / 2 = 50 m/s² for a single step of 0.02 s leaves 1 m/s, which then stays
             // constant.
             b.AddForce({0, 100, 0});
         },
         [=](int n) { return 50 * dt * dt * n; }, [=](int) { return 50 * dt; }},
        {"a force every step against gravity",
         [](Rigidbody& b) {
             b.mass = 2;
             auto* pusher = b.gameObject().AddComponent<Pusher>();
             // 29.62 on a mass of 2 accelerates by 14.81 upward; gravity takes 9.81 of it and
             // leaves 5.
             pusher->push = {0, 2 * 14.81f, 0};
         },
         [=](int n) { return 5 * dt * dt * n * (n + 1) / 2; }, [=](int n) { return 5 * dt * n; }},
        {"an acceleration every step ignores mass",
         [](Rigidbody& b) {
             b.useGravity = false;
             b.mass = 7;
             auto* pusher = b.gameObject().AddComponent<Pusher>();
             pusher->push = {0, 3, 0};
             pusher->mode = ForceMode::Acceleration;
         },
         [=](int n) { return 3 * dt * dt * n * (n + 1) / 2; }, [=](int n) { return 3 * dt * n; }},
        {"drag approaches g / drag", [](Rigidbody& b) { b.drag = 2; }, [](int) { return NAN; },
         [=](int n) {
             // Each step computes v = (v + g * dt) / (1 + drag * dt), so the gap to the final
             // speed shrinks by r = 1 / 1.04 every time. That final speed is g / 2, about -4.9
             // m/s.
             const double r = 1.0 / (1.0 + 2.0 * dt);
             return static_cast<float>(g / 2.0 * (1.0 - std::pow(r, n)));
         }},
    };
    for (const MotionCase& c : cases) {
        RestartEngine();
        Rigidbody* body = MakeBody({0, 0, 0});
        c.setup(*body);
        StepSeconds(1.5f);
        const int n = Steps();
        // With no steps run, several of the formulas would match a body that never moved.
        ASSERT_GT(n, 60) << c.label;
        EXPECT_NEAR(body->velocity.y, c.speed(n), 1e-3f) << c.label;
        if (!std::isnan(c.height(n))) {
            EXPECT_NEAR(body->position().y, c.height(n), 2e-3f) << c.label;
        }
        EXPECT_FLOAT_EQ(body->position().x, 0) << c.label;
    }
}

TEST_F(RigidbodyTest, KinematicBodiesIgnoreGravityAndForces) {
    Rigidbody* body = MakeBody({0, 5, 0});
    // The impulse below must be dropped rather than kept: the velocity is still exactly zero after
    // a second.
    body->isKinematic = true;
    body->AddForce({10, 0, 0}, ForceMode::Impulse);
    StepSeconds(1);
    EXPECT_EQ(body->position(), Vector3(0, 5, 0));
    EXPECT_EQ(body->velocity, Vector3::zero());
    // Once dynamic it falls at once.
    body->isKinematic = false;
    StepSeconds(0.5f);
    // Half a second is about 25 steps, a fall of roughly 1.28 m from y = 5.
    EXPECT_LT(body->position().y, 4.0f);
}

TEST_F(RigidbodyTest, ConstraintsFreezeWorldAxes) {
    Rigidbody* body = MakeBody({0, 0, 0});
    // Freezing y has to cancel both gravity and the upward part of the push, while x keeps its 2
    // m/s.
    body->constraints =
        RigidbodyConstraints::FreezePositionY | RigidbodyConstraints::FreezeRotation;
    body->AddForce({2, 5, 0}, ForceMode::VelocityChange);
    body->angularVelocity = {0, 3, 0};
    StepSeconds(1);
    EXPECT_FLOAT_EQ(body->position().y, 0);
    EXPECT_NEAR(body->position().x, 2 * kStep * Steps(), 1e-3f);
    EXPECT_EQ(body->rotation(), Quaternion::identity());
    // The spin on a frozen axis is cleared, not just left without effect on the rotation.
    EXPECT_EQ(body->angularVelocity, Vector3::zero());
}

TEST_F(RigidbodyTest, AngularVelocityTurnsTheBodyInRadiansPerSecond) {
    Rigidbody* body = MakeBody({0, 0, 0});
    body->useGravity = false;
    // Drag would slow the spin and leave the body short of 90 degrees.
    body->angularDrag = 0;
    body->angularVelocity = {0, Mathf::PI / 2, 0};
    while (Steps() < 50) StepFrames(1);
    // Fifty steps of 0.02 s are one second, in which PI / 2 radians per second makes 90 degrees.
    EXPECT_NEAR(Quaternion::Angle(body->rotation(), Quaternion::Euler(0, 90, 0)), 0, 0.05f);
}

TEST_F(RigidbodyTest, ForceAtAnEdgeAlsoTurnsTheBody) {
    Rigidbody* body = MakeBody({0, 0, 0}, 2);
    body->gameObject().AddComponent<BoxCollider>();
    body->useGravity = false;
    // Pushing the right edge forward swings the front to the left (a negative yaw).
    body->AddForceAtPosition({0, 0, 4}, {0.5f, 0, 0}, ForceMode::Impulse);
    // The linear part, 4 / 2 = 2, is there before any step has run.
    EXPECT_EQ(body->velocity, Vector3(0, 0, 2));
    StepFrames(2);
    // An arm of 0.5 along x and an impulse of 4 along z give -2 about y and nothing about the
    // other axes.
    EXPECT_LT(body->angularVelocity.y, -1.0f);
    EXPECT_NEAR(body->angularVelocity.x, 0, 1e-5f);
    EXPECT_NEAR(body->angularVelocity.z, 0, 1e-5f);
}

TEST_F(RigidbodyTest, ExplosionPushesAwayFadingWithDistance) {
    struct Case {
        Vector3 bodyAt;
        float upwards;
        Vector3 expected;  // velocity after an impulse of 10 from the origin, radius 10
    };
    // The strength falls off linearly as 10 * (1 - distance / 10), and the mass of 1 makes impulse
    // and velocity equal. In the last row lowering the blast point only tilts the direction to 45
    // degrees: the strength is still 7, from the true distance of 3.
    const Case cases[] = {
        {{5, 0, 0}, 0, {5, 0, 0}},  // half way: half the force
        {{0, 0, 2}, 0, {0, 0, 8}},
        {{12, 0, 0}, 0, {0, 0, 0}},                             // out of reach
        {{3, 0, 0}, 3, {7 * 0.70710678f, 7 * 0.70710678f, 0}},  // blast point lowered by 3
    };
    for (const Case& c : cases) {
        RestartEngine();
        Rigidbody* body = MakeBody(c.bodyAt);
        body->AddExplosionForce(10, Vector3::zero(), 10, c.upwards, ForceMode::Impulse);
        // Read without stepping, so gravity has not yet changed the velocity.
        EXPECT_NEAR((body->velocity - c.expected).magnitude(), 0, 1e-4f)
            << c.bodyAt.x << "," << c.bodyAt.z;
    }
}

// make returns the bare collider; the test adds the Rigidbody, so the ground is in place before
// the body exists.
struct RestCase {
    const char* label;
    std::function<Collider*()> make;
    float restingCenter;  // height of the object's position at rest on y = 0
};

TEST_F(RigidbodyTest, DroppedBodiesComeToRestOnTheGroundAndSleep) {
    const RestCase cases[] = {
        {"box",
         [] {
             return MakeBox("body", {0, 3, 0});
         },
         0.5f},
        {"tall box",
         [] {
             return MakeBox("body", {0, 3, 0}, {1, 2, 1});
         },
         1.0f},
        {"tall box turned onto its side",
         [] {
             // A quarter turn about z lays the side of length 2 along x, leaving a height of 1 and
             // a center at 0.5.
             return MakeBox("body", {0, 3, 0}, {1, 2, 1}, Quaternion::Euler(0, 0, 90));
         },
         0.5f},
        {"sphere",
         [] {
             return MakeSphere("body", {0, 3, 0}, 0.25f);
         },
         0.25f},
        {"capsule standing",
         [] {
             return MakeCapsule("body", {0, 3, 0}, 0.3f, 1.8f);
         },
         0.9f},
        {"capsule lying",
         [] {
             return MakeCapsule("body", {0, 3, 0}, 0.3f, 1.8f, 2);
         },
         0.3f},
    };
    for (const RestCase& c : cases) {
        RestartEngine();
        MakeGround();
        Collider* collider = c.make();
        auto* body = collider->gameObject().AddComponent<Rigidbody>();
        // The fall of about 2.5 m takes some 0.7 s; the rest is time to settle and fall asleep.
        StepSeconds(3);
        EXPECT_NEAR(body->position().y, c.restingCenter, 0.02f) << c.label;
        EXPECT_NEAR(body->position().x, 0, 1e-3f) << c.label;
        EXPECT_LT(body->velocity.magnitude(), 0.05f) << c.label;
        EXPECT_TRUE(body->IsSleeping()) << c.label;
    }
}

TEST_F(RigidbodyTest, PlaneOfZeroThicknessHoldsADroppedBody) {
    auto* plane = Placed("plane", {0, 0, 0})->AddComponent<MeshCollider>();
    // A thickness of 0 leaves no inside for the crate to overlap. After falling 9.5 m it arrives
    // at about 13.7 m/s, or 0.27 m per step, so it will hardly ever end a step just touching.
    plane->SetMeshBounds(Bounds({0, 0, 0}, {10, 0, 10}));
    Rigidbody* body = MakeBox("crate", {0, 10, 0})->gameObject().AddComponent<Rigidbody>();
    StepSeconds(4);
    EXPECT_NEAR(body->position().y, 0.5f, 0.02f);
}

TEST_F(RigidbodyTest, StackedBoxesRestOnEachOther) {
    MakeGround();
    // Both boxes start with a gap below them, 0.1 for the lower and 0.2 for the upper, so the
    // stack has to form through impacts. The upper box gets the wider tolerance because it sits on
    // two contacts.
    Rigidbody* lower = MakeBox("lower", {0, 0.6f, 0})->gameObject().AddComponent<Rigidbody>();
    Rigidbody* upper = MakeBox("upper", {0, 1.8f, 0})->gameObject().AddComponent<Rigidbody>();
    StepSeconds(3);
    EXPECT_NEAR(lower->position().y, 0.5f, 0.03f);
    EXPECT_NEAR(upper->position().y, 1.5f, 0.05f);
}

TEST_F(RigidbodyTest, FrictionStopsASlidingBody) {
    MakeGround();
    Rigidbody* body = MakeBox("crate", {0, 0.5f, 0})->gameObject().AddComponent<Rigidbody>();
    body->velocity = {5, 0, 0};
    // Friction needs about 5 / (0.6 * 9.81) = 0.85 s to stop the crate, so it should be at rest
    // well before the end.
    StepSeconds(3);
    // Coulomb friction 0.6 stops it after about v^2 / (2 * 0.6 * g) = 2.1 m.
    EXPECT_NEAR(body->position().x, 2.1f, 0.4f);
    EXPECT_LT(body->velocity.magnitude(), 0.05f);
}

TEST_F(RigidbodyTest, FastBodiesDoNotPassThroughThinWalls) {
    // The wall fills z from 9.9 to 10.1. Steps of 6 m would put the bullet at 6 and then at 12,
    // never inside it, so looking at end positions alone would miss the wall.
    MakeBox("wall", {0, 0, 10}, {4, 4, 0.2f});
    Rigidbody* bullet =
        MakeSphere("bullet", {0, 0, 0}, 0.05f)->gameObject().AddComponent<Rigidbody>();
    bullet->useGravity = false;
    bullet->velocity = {0, 0, 300};  // 6 m per step
    StepSeconds(1);
    EXPECT_LT(bullet->position().z, 9.9f);
    // The lower bound shows that the bullet reached the wall instead of stopping early or bouncing
    // far back.
    EXPECT_GT(bullet->position().z, 9.0f);
}

TEST_F(RigidbodyTest, SleepingBodiesWakeWhenDisturbed) {
    struct Case {
        const char* label;
        std::function<void(Rigidbody&, GameObject& ground)> disturb;
        // Each check asks for a change that a body left asleep could not show, with room for
        // friction: the crate set to 3 m/s slides about 0.76 m, and 0.3 is asked for.
        std::function<bool(const Rigidbody&)> moved;
    };
    const Case cases[] = {
        {"ground removed", [](Rigidbody&, GameObject& ground) { ground.SetActive(false); },
         [](const Rigidbody& b) { return b.position().y < 0; }},
        {"impulse",
         [](Rigidbody& b, GameObject&) {
             b.AddForce({0, 5, 0}, ForceMode::VelocityChange);
         },
         [](const Rigidbody& b) { return b.position().y > 0.6f; }},
        {"velocity set",
         [](Rigidbody& b, GameObject&) {
             b.velocity = {3, 0, 0};
         },
         [](const Rigidbody& b) { return b.position().x > 0.3f; }},
        {"teleported",
         [](Rigidbody& b, GameObject&) {
             // The move goes through the transform, not the body, so the physics side has to
             // notice it and let the crate fall from its new height.
             b.transform().SetPosition({0, 4, 0});
         },
         [](const Rigidbody& b) { return b.position().y < 3.9f; }},
    };
    for (const Case& c : cases) {
        RestartEngine();
        GameObject& ground = MakeGround()->gameObject();
        Rigidbody* body = MakeBox("crate", {0, 0.5f, 0})->gameObject().AddComponent<Rigidbody>();
        StepSeconds(1.5f);
        // A crate that was still awake would pass the check below without proving that anything
        // woke it.
        ASSERT_TRUE(body->IsSleeping()) << c.label;
        c.disturb(*body, ground);
        StepSeconds(0.5f);
        EXPECT_TRUE(c.moved(*body))
            << c.label << " at " << body->position().x << ", " << body->position().y;
    }
}

TEST_F(RigidbodyTest, RagdollBonesUnderOneRootDoNotPushEachOtherApart) {
    MakeGround();
    GameObject* hips = Placed("hips", {0, 2, 0});
    hips->AddComponent<BoxCollider>()->SetSize({0.4f, 0.4f, 0.4f});
    hips->AddComponent<Rigidbody>();
    // The capsule reaches from y = 1.4 to 2.0 and the hips box starts at 1.8, so the two overlap
    // from the start. Being parent and child is what must keep them from colliding.
    GameObject* thigh = Placed("thigh", {0, 1.7f, 0}, &hips->transform());
    thigh->AddComponent<CapsuleCollider>()->SetHeight(0.6f);
    thigh->GetComponent<CapsuleCollider>()->SetRadius(0.12f);
    Rigidbody* thighBody = thigh->AddComponent<Rigidbody>();
    StepFrames(3);
    // Overlapping bones of one hierarchy fall together instead of flying apart.
    EXPECT_NEAR(thighBody->velocity.x, 0, 1e-4f);
    EXPECT_NEAR(thighBody->velocity.z, 0, 1e-4f);
    // Equal fall speeds show that no contact pushed the bones apart vertically either.
    EXPECT_NEAR(thighBody->velocity.y, hips->GetComponent<Rigidbody>()->velocity.y, 1e-4f);
}

}  // namespace
