/*
 * Checks calling operations, reading fields, sending messages and running event lists by name on a
 * probe component. The probe writes what happens to it into a shared static journal, so order and
 * arguments can be compared as text. Calls that journal nothing, such as Add, are followed through
 * the probe's count instead.
 */
#include <gtest/gtest.h>

#include "EngineFixture.h"
#include "Probe.h"
#include "platform/core/EventList.h"
#include "platform/core/TypeInfo.h"

using ::testing::ElementsAre;

class BindingTest : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        // The sink has to be set before the probe is made; the journal is then cleared so that
        // tests begin without lines from its creation.
        Probe::sink = &journal;
        probe = MakeProbe("p");
        journal.clear();
    }
    void TearDown() override {
        // Detached before the engine goes down, so that callbacks during teardown no longer write
        // to this fixture's journal.
        Probe::sink = nullptr;
        EngineFixture::TearDown();
    }
    Journal journal;
    Probe* probe = nullptr;
};

TEST_F(BindingTest, OperationsTakeTheirArgumentsByName) {
    GameObject* other = Make("other");
    EXPECT_TRUE(CallOp(*probe, "Ping"));
    EXPECT_TRUE(CallOp(*probe, "Add", {3}));
    EXPECT_TRUE(CallOp(*probe, "Mix", {1, 2.5f, true, std::string("x")}));
    EXPECT_TRUE(CallOp(*probe, "Target", {MakeValue(other)}));
    // An empty value is accepted for an object parameter and arrives as null.
    EXPECT_TRUE(CallOp(*probe, "Target", {Value{}}));
    EXPECT_EQ(probe->count, 3);
    EXPECT_THAT(journal, ElementsAre("p.Ping", "p.Mix 1 2.500000 true x", "p.Target other",
                                     "p.Target null"));
}

TEST_F(BindingTest, WrongNamesAndArgumentsAreRefusedWithAClearLine) {
    struct Case {
        const char* operation;
        std::vector<Value> args;
        const char* message;
    };
    const std::vector<Case> cases = {
        {"Nope", {}, "The operation 'Nope' is not bound on Probe on 'p'"},
        {"Add", {}, "The operation 'Add' of Probe on 'p' takes 1 argument(s), 0 given"},
        {"Add", {std::string("three")}, "argument 1 does not fit (text \"three\")"},
        {"Target", {5}, "argument 1 does not fit (int 5)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        ExpectError(c.message);
        // A refused call returns false and runs nothing, which is why count and journal are
        // untouched after all four cases.
        EXPECT_FALSE(CallOp(*probe, c.operation, c.args));
        EXPECT_TRUE(LogContains(c.message));
    }
    EXPECT_EQ(probe->count, 0);
    EXPECT_TRUE(journal.empty());
}

TEST_F(BindingTest, FieldsAreReadableByName) {
    probe->count = 7;
    probe->other = Make("friendObject");
    const FieldInfo* count = probe->GetType().FindField("count");
    // The bound name differs from the C++ member `other`, since "friend" is a keyword and cannot
    // name a member.
    const FieldInfo* other = probe->GetType().FindField("friend");
    ASSERT_TRUE(count && other);
    EXPECT_EQ(std::get<int>(count->read(*probe).at(0)), 7);
    EXPECT_EQ(std::get<Ref<Object>>(other->read(*probe).at(0))->LogName(),
              "GameObject 'friendObject'");
    EXPECT_EQ(TypeRegistry::Find("Probe"), &probe->GetType());
}

TEST_F(BindingTest, SendMessageReachesEveryReceiverAndNeedsNone) {
    // A second probe on the same object; both write the object's name, so one message gives two
    // equal lines. A message without a receiver logs no line in the journal.
    probe->gameObject().AddComponent<Probe>();
    journal.clear();
    probe->SendMessage("Ping");
    probe->SendMessage("NobodyListens");
    EXPECT_THAT(journal, ElementsAre("p.Ping", "p.Ping"));
}

TEST_F(BindingTest, EventListsRunTheirCallsInOrderAndSkipDestroyedTargets) {
    // These belong to the second Invoke, after the probe's object is destroyed: two of the four
    // calls lose their target then.
    ExpectError("An event call to 'Ping' has no target");
    ExpectError("An event call to 'SetActive' has no target");
    Probe* second = MakeProbe("q");
    journal.clear();
    EventList clicks;
    clicks.AddCall(probe, "Ping");
    clicks.AddCall(second, "Add", 2);
    clicks.AddCall(&probe->gameObject(), "SetActive", false);
    clicks.AddListener([&] { journal.push_back("listener"); });
    clicks.Invoke();
    // "p.OnDisable" is the trace of SetActive(false). The Add call before it shows up in the count
    // instead.
    EXPECT_THAT(journal, ElementsAre("p.Ping", "p.OnDisable", "listener"));
    EXPECT_EQ(second->count, 2);

    Object::DestroyImmediate(&probe->gameObject());
    journal.clear();
    clicks.Invoke();
    EXPECT_THAT(journal, ElementsAre("listener"));
    // The surviving call ran again with its stored argument: 2 + 2 = 4.
    EXPECT_EQ(second->count, 4);
}
