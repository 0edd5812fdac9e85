/*
 * Moves colliders in and out of a trigger box and checks which OnTriggerEnter calls follow.
 * ContactRecorder components write a line per contact to the shared sink, which the fixture points
 * at its journal, so a test reads the events and their order from there. An object without a
 * recorder leaves no line of its own. Positions are set through the Transform and take effect on
 * contacts only once frames have been stepped.
 */
#include <gtest/gtest.h>

#include "EngineFixture.h"
#include "PhysicsHelpers.h"
#include "platform/physics/Physics.h"

using ::testing::ElementsAre;
using ::testing::IsEmpty;
using ::testing::UnorderedElementsAre;

namespace {

class TriggerTest : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        // The sink is static and outlives the fixture, so it has to be cleared again in TearDown
        // before the journal is destroyed.
        ContactRecorder::sink = &journal;
    }
    void TearDown() override {
        ContactRecorder::sink = nullptr;
        EngineFixture::TearDown();
    }
    // A trigger box of size 2 at the origin, recording its contacts.
    BoxCollider* MakeZone() {
        // Size 2 puts the faces at -1 and 1 on each axis. The zone gets no Rigidbody, so events
        // depend on the other side having one.
        BoxCollider* zone = MakeBox("zone", {0, 0, 0}, {2, 2, 2});
        zone->isTrigger = true;
        zone->gameObject().AddComponent<ContactRecorder>();
        return zone;
    }
    // A kinematic body with a ball, recording its contacts.
    Rigidbody* MakeMover(const char* name, Vector3 at) {
        SphereCollider* ball = MakeSphere(name, at, 0.5f);
        ball->gameObject().AddComponent<ContactRecorder>();
        auto* body = ball->gameObject().AddComponent<Rigidbody>();
        // Kinematic, so the body stays where a test puts it instead of falling or being pushed
        // away.
        body->isKinematic = true;
        return body;
    }
    // Moves, then runs frames holding at least two physics steps.
    void MoveAndStep(Transform& t, Vector3 to) {
        t.SetPosition(to);
        StepFrames(3);
    }
    std::vector<std::string> journal;
};

TEST_F(TriggerTest, EnterFiresOncePerOverlapOnBothSides) {
    MakeZone();
    Rigidbody* player = MakeMover("player", {-5, 0, 0});
    StepFrames(3);
    EXPECT_THAT(journal, IsEmpty());

    Transform& t = player->transform();
    MoveAndStep(t, {-1.2f, 0, 0});  // the ball reaches 0.3 into the box
    EXPECT_THAT(journal, ElementsAre("zone trigger player", "player trigger zone"));
    // At 1.2 the ball still spans 0.7 to 1.7 and so overlaps the face at 1; the whole path is one
    // unbroken overlap.
    for (float x : {-0.5f, 0.0f, 0.5f, 1.2f}) MoveAndStep(t, {x, 0, 0});
    EXPECT_EQ(journal.size(), 2u) << "staying inside raises nothing more";

    // Leaving ends the overlap, so coming back counts as a new one and adds a second pair of
    // lines. The journal is not cleared in between, hence four.
    MoveAndStep(t, {5, 0, 0});
    MoveAndStep(t, {0, 0, 0});
    EXPECT_THAT(journal, ElementsAre("zone trigger player", "player trigger zone",
                                     "zone trigger player", "player trigger zone"));
}

TEST_F(TriggerTest, NeedsARigidBodyOnOneSide) {
    MakeZone();
    SphereCollider* loose = MakeSphere("loose", {-5, 0, 0});
    loose->gameObject().AddComponent<ContactRecorder>();
    MoveAndStep(loose->transform(), {0, 0, 0});
    EXPECT_THAT(journal, IsEmpty());
    // Taken out first, because the sensor below has a body and could meet this ball inside the
    // zone, adding further lines.
    MoveAndStep(loose->transform(), {-5, 0, 0});

    // Two triggers meet when one has a body.
    SphereCollider* sensor = MakeSphere("sensor", {5, 0, 0});
    sensor->isTrigger = true;
    sensor->gameObject().AddComponent<ContactRecorder>();
    sensor->gameObject().AddComponent<Rigidbody>()->isKinematic = true;
    MoveAndStep(sensor->transform(), {0.5f, 0, 0});
    EXPECT_THAT(journal, ElementsAre("zone trigger sensor", "sensor trigger zone"));
}

TEST_F(TriggerTest, AFallingBodyEntersAZoneBelowIt) {
    MakeZone();
    // The rock's lowest point starts at 3.75 and the zone's top is at 1, so it has to fall 2.75
    // before they touch. It has no recorder, so only the zone's line appears.
    SphereCollider* rock = MakeSphere("rock", {0, 4, 0}, 0.25f);
    rock->gameObject().AddComponent<Rigidbody>();
    StepSeconds(2);
    EXPECT_THAT(journal, ElementsAre("zone trigger rock"));
}

TEST_F(TriggerTest, DisabledAndInactiveCollidersTakePartInNothing) {
    BoxCollider* zone = MakeZone();
    Rigidbody* player = MakeMover("player", {-5, 0, 0});
    zone->enabled = false;
    MoveAndStep(player->transform(), {0, 0, 0});
    EXPECT_THAT(journal, IsEmpty());

    // Enabled again while the player is inside: that is a new overlap.
    zone->enabled = true;
    StepFrames(3);
    EXPECT_THAT(journal, UnorderedElementsAre("zone trigger player", "player trigger zone"));

    journal.clear();
    // Deactivating ends the overlap although the player never moves, so activating it again raises
    // both enter events anew.
    player->gameObject().SetActive(false);
    StepFrames(3);
    EXPECT_THAT(journal, IsEmpty());
    player->gameObject().SetActive(true);
    StepFrames(3);
    EXPECT_THAT(journal, UnorderedElementsAre("zone trigger player", "player trigger zone"));
}

TEST_F(TriggerTest, AZoneMovedOntoASleepingBodyReportsIt) {
    MakeGround();
    Rigidbody* crate = MakeBox("crate", {0, 0.5f, 0})->gameObject().AddComponent<Rigidbody>();
    StepSeconds(1.5f);
    // A precondition: with the crate still awake, the test would not show that a sleeping body is
    // noticed.
    ASSERT_TRUE(crate->IsSleeping());
    BoxCollider* zone = MakeZone();
    // The zone is created at the origin, on top of the crate, so it is moved away before frames
    // run; otherwise the entry would be reported too early.
    zone->transform().SetPosition({10, 0, 0});
    StepFrames(3);
    MoveAndStep(zone->transform(), {0, 0.5f, 0});
    EXPECT_THAT(journal, ElementsAre("zone trigger crate"));
}

// Throws from its hook, like a script going through a missing reference.
class Faulty : public Behaviour {
public:
    COMPONENT(Faulty)
public:
    // Nothing assigns this reference, so following it in the hook is what raises the error.
    Ref<GameObject> missing;
    void OnTriggerEnter(Collider&) override { missing->SetActive(false); }
};

// Destroys whatever enters it at once.
class Shredder : public Behaviour {
public:
    COMPONENT(Shredder)
public:
    // The object is gone before the hook returns, while the same contact still has its other side
    // to report.
    void OnTriggerEnter(Collider& other) override { Object::DestroyImmediate(&other.gameObject()); }
};

TEST_F(TriggerTest, AFailingHookIsLoggedAndTheOthersStillRun) {
    BoxCollider* zone = MakeZone();
    zone->gameObject().AddComponent<Faulty>();
    Rigidbody* player = MakeMover("player", {-5, 0, 0});
    ExpectError("in OnTriggerEnter of Faulty on 'zone'");
    MoveAndStep(player->transform(), {0, 0, 0});
    EXPECT_THAT(journal, ElementsAre("zone trigger player", "player trigger zone"));
    // One call only, although several frames run with the player inside: a failed hook is not
    // tried again for the same overlap.
    EXPECT_EQ(CountLog("in OnTriggerEnter of Faulty"), 1);
}

TEST_F(TriggerTest, AHookMayDestroyTheOtherObject) {
    BoxCollider* zone = MakeZone();
    zone->gameObject().AddComponent<Shredder>();
    Rigidbody* first = MakeMover("first", {-5, 0, 0});
    Rigidbody* second = MakeMover("second", {5, 0, 0});
    first->transform().SetPosition({-0.5f, 0, 0});
    second->transform().SetPosition({0.5f, 0, 0});
    StepFrames(3);
    // Each was shredded before its own side of the event ran.
    EXPECT_THAT(journal, ElementsAre("zone trigger first", "zone trigger second"));
    // The body pointers must not be used once the objects are destroyed, so the check goes by
    // name.
    EXPECT_FALSE(GameObject::Find("first"));
    EXPECT_FALSE(GameObject::Find("second"));
    // Steps on after the destruction, so that a pair still kept for the destroyed objects would
    // show up here.
    StepFrames(3);
}

}  // namespace
