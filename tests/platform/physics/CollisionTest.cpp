/*
 * Drops and pushes bodies into colliders and checks who hears of the contact, in what order and
 * with what data. Recorders placed on objects write a line each into one shared journal and also
 * keep the collisions they received. Tests therefore compare the journal for the order across
 * objects, and a single recorder for the details seen from its side.
 */
#include <gtest/gtest.h>

#include "EngineFixture.h"
#include "PhysicsHelpers.h"
#include "platform/core/SceneError.h"

using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace {

class CollisionTest : public EngineFixture {
protected:
    // The sink is shared by all recorders, so it must point at this test's journal before any
    // recorder hears something.
    void SetUp() override {
        EngineFixture::SetUp();
        ContactRecorder::sink = &journal;
    }
    void TearDown() override {
        // Cleared before the engine goes down, so nothing can write into a journal that is about
        // to be destroyed with the fixture.
        ContactRecorder::sink = nullptr;
        EngineFixture::TearDown();
    }
    ContactRecorder* RecordOn(Component& c) {
        return c.gameObject().AddComponent<ContactRecorder>();
    }
    std::vector<std::string> journal;
};

TEST_F(CollisionTest, AFallingBodyHitsTheGroundOnceAndBothSidesHearIt) {
    BoxCollider* ground = MakeGround();
    ContactRecorder* groundLog = RecordOn(*ground);
    SphereCollider* ball = MakeSphere("ball", {0, 2, 0}, 0.5f);
    ContactRecorder* ballLog = RecordOn(*ball);
    Rigidbody* body = ball->gameObject().AddComponent<Rigidbody>();
    StepSeconds(3);
    // Both the order and the count matter: the ball rests on the ground for much of the 3 seconds,
    // and that adds no further lines.
    EXPECT_THAT(journal, ElementsAre("Ground collision ball", "ball collision Ground"));

    // The ball learns about the ground: static, below it, coming up at it.
    ASSERT_EQ(ballLog->collisions.size(), 1u);
    const Collision& hit = ballLog->collisions[0];
    EXPECT_EQ(hit.collider.Get(), ground);
    EXPECT_EQ(hit.gameObject.Get(), &ground->gameObject());
    EXPECT_FALSE(hit.rigidbody);
    // The velocity is the other side's minus the listener's: for the ball 0 - (-5.4) = 5.4, and
    // for the ground the same with its sign turned.
    EXPECT_GT(hit.relativeVelocity.y, 4.0f);  // about sqrt(2 g 1.5) = 5.4
    ASSERT_EQ(hit.contactCount(), 1);
    EXPECT_NEAR(hit.GetContact(0).normal.y, 1, 1e-4f);
    EXPECT_NEAR(hit.GetContact(0).point.y, 0, 0.2f);
    EXPECT_EQ(hit.GetContact(0).thisCollider.Get(), ball);

    // The ground learns about the ball and its body.
    ASSERT_EQ(groundLog->collisions.size(), 1u);
    const Collision& seen = groundLog->collisions[0];
    EXPECT_EQ(seen.collider.Get(), ball);
    EXPECT_EQ(seen.rigidbody.Get(), body);
    EXPECT_LT(seen.relativeVelocity.y, -4.0f);
    // The normal points from the other collider toward the listener, so it is up for the ball and
    // down for the ground.
    EXPECT_NEAR(seen.GetContact(0).normal.y, -1, 1e-4f);
    EXPECT_THROW(seen.GetContact(1), IndexError);

    // Lifted and dropped again: a new touch.
    body->transform().SetPosition({0, 2, 0});
    StepSeconds(2);
    EXPECT_EQ(journal.size(), 4u);
}

TEST_F(CollisionTest, OnlyADynamicBodyMakesAContact) {
    MakeGround();
    RecordOn(*MakeBox("static", {5, 0.4f, 0}));
    BoxCollider* carried = MakeBox("carried", {-5, 3, 0});
    RecordOn(*carried);
    carried->gameObject().AddComponent<Rigidbody>()->isKinematic = true;
    carried->transform().SetPosition({-5, 0.4f, 0});  // a kinematic box pushed into the ground
    StepSeconds(1);
    EXPECT_THAT(journal, IsEmpty());

    // The crate has no recorder, so its landing leaves no line and the journal below shows just
    // what the carried box heard.
    Rigidbody* crate = MakeBox("crate", {0, 0.5f, 0})->gameObject().AddComponent<Rigidbody>();
    StepSeconds(1);
    // The crate rests with its center at 0.5, so the centers are 0.95 apart and boxes 1 high
    // overlap by 0.05.
    carried->transform().SetPosition({0, 1.45f, 0});  // lowered onto the crate
    StepFrames(3);
    EXPECT_THAT(journal, ElementsAre("carried collision crate"));
    EXPECT_TRUE(crate);
}

TEST_F(CollisionTest, ColliderOfAChildReportsToItsObjectAndTheBodysObject) {
    BoxCollider* ground = MakeGround();
    RecordOn(*ground);
    GameObject* crate = Placed("crate", {0, 2, 0});
    crate->AddComponent<ContactRecorder>();
    crate->AddComponent<Rigidbody>();
    // The crate has no collider of its own, so this child makes the only contact, and the ground
    // is reported to both objects.
    GameObject* foot = Placed("foot", {0, 1.6f, 0}, &crate->transform());
    foot->AddComponent<SphereCollider>()->SetRadius(0.3f);
    foot->AddComponent<ContactRecorder>();
    StepSeconds(2);
    EXPECT_THAT(journal, ElementsAre("Ground collision foot", "foot collision Ground",
                                     "crate collision Ground"));
    // The ground is told the body's object, as the thing that hit it.
    EXPECT_EQ(ground->GetComponent<ContactRecorder>()->collisions.at(0).gameObject.Get(), crate);
}

// Goes through a missing reference when something hits it.
class Brittle : public Behaviour {
public:
    COMPONENT(Brittle)
public:
    // Left unset on purpose by the test below, so that using it in the hook fails.
    Ref<GameObject> shards;
    void OnCollisionEnter(Collision&) override { shards->SetActive(true); }
};

TEST_F(CollisionTest, AFailingHookIsLoggedAndTheOtherSideStillHears) {
    BoxCollider* ground = MakeGround();
    ground->gameObject().AddComponent<Brittle>();
    SphereCollider* ball = MakeSphere("ball", {0, 1, 0});
    RecordOn(*ball);
    ball->gameObject().AddComponent<Rigidbody>();
    ExpectError("in OnCollisionEnter of Brittle on 'Ground'");
    StepSeconds(1);
    // In the first test the ground hears before the ball, so this line shows that the failure did
    // not end the round of calls.
    EXPECT_THAT(journal, ElementsAre("ball collision Ground"));
    EXPECT_EQ(CountLog("in OnCollisionEnter of Brittle"), 1);
}

TEST_F(CollisionTest, ADisabledGroundLetsABodyFallThroughUnheard) {
    BoxCollider* ground = MakeGround();
    RecordOn(*ground);
    ground->enabled = false;
    SphereCollider* ball = MakeSphere("ball", {0, 1, 0});
    RecordOn(*ball);
    Rigidbody* body = ball->gameObject().AddComponent<Rigidbody>();
    StepSeconds(1);
    EXPECT_THAT(journal, IsEmpty());
    // One second of free fall covers about 4.9, from 1 to about -3.9, which leaves room for the
    // step size.
    EXPECT_LT(body->position().y, -2.0f);
}

}  // namespace
