/*
 * Tests routines, which are coroutines started on a behaviour and resumed by the engine's frames,
 * together with calls invoked by name after a delay. Sequencer holds the routines under test and
 * notes its progress in `steps`; the tests start one, step frames or seconds, and compare the
 * notes. StartRoutine runs the body up to its first wait before it returns, so the notes made
 * before that wait are there at once. The tests also cover how a routine ends: by finishing, by
 * being stopped, or by an exception from its body or from its wait condition.
 */
#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <stdexcept>

#include "EngineFixture.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Time.h"

using ::testing::ElementsAre;

class Sequencer : public Behaviour {
    COMPONENT(Sequencer)
public:
    // Registers Tick under a name, which is how Invoke and InvokeRepeating find it.
    static void Describe(TypeBuilder<Sequencer>& t) { t.Op("Tick", &Sequencer::Tick); }
    std::vector<std::string> steps;
    bool gate = false;
    int ticks = 0;

    void Tick() { ++ticks; }

    Routine GameWait(float seconds) {
        steps.push_back("begin");
        co_await WaitSeconds(seconds);
        steps.push_back("game");
    }
    Routine RealWait(float seconds) {
        co_await WaitRealSeconds(seconds);
        steps.push_back("real");
    }
    Routine Frames() {
        for (int i = 0; i < 3; ++i) {
            steps.push_back("frame " + std::to_string(Time::frameCount()));
            co_await NextFrame();
        }
    }
    Routine Inner() {
        steps.push_back("inner start");
        co_await NextFrame();
        steps.push_back("inner end");
    }
    Routine Outer() {
        steps.push_back("outer start");
        co_await Inner();
        steps.push_back("outer end");
    }
    Routine Gated() {
        co_await WaitUntil([this] { return gate; });
        steps.push_back("gate open");
    }
    Routine HeldBack() {
        // The condition is a named object and not a temporary, so this also covers waiting on a
        // condition passed as an lvalue.
        const auto closed = [this] { return !gate; };
        co_await WaitWhile(closed);
        steps.push_back("gate open");
    }
    // Waits on two conditions sharing `token`: a small one (a single shared pointer, which
    // points at the gate and shares the token's ownership), then a large one.
    Routine HoldsToken(std::shared_ptr<int> token) {
        // Shares the token's count while pointing at the gate, so a leaked or doubly released copy
        // of the condition shows up in the token's use count.
        const auto small = [open = std::shared_ptr<bool>(token, &gate)] { return *open; };
        co_await WaitUntil(small);
        steps.push_back("small");
        // Closes the gate again; left open, the second wait would be met by the same opening as
        // the first.
        gate = false;
        // 64 bytes that make the second condition far larger than the first, so conditions of both
        // sizes are held and released.
        const std::array<char, 64> padding{};
        const auto large = [this, token, padding] { return gate && padding[0] == 0; };
        co_await WaitUntil(large);
        steps.push_back("large");
    }
    // Starts a routine of `other` that waits for its gate, then waits itself.
    Routine StartsAnother(Sequencer* other) {
        other->StartRoutine(other->Gated());
        co_await WaitSeconds(0.5f);
        steps.push_back("waited");
    }
    // A time wait set inside a nested routine, after a frame wait of the outer one.
    Routine NestedWaits(float seconds) {
        co_await NextFrame();
        co_await GameWait(seconds);
        co_await RealWait(seconds);
    }
    // A condition that fails once the gate opens.
    Routine BrokenGate() {
        const auto broken = [this] {
            if (gate) throw std::runtime_error("gate sensor lost");
            return false;
        };
        co_await WaitUntil(broken);
        steps.push_back("unreachable");
    }
    Routine Failing() {
        // Puts the failure into a later frame, so it arises while the engine resumes the routine
        // and not inside StartRoutine.
        co_await NextFrame();
        // An empty reference; using it on the next line throws.
        Ref<GameObject> nothing;
        nothing->SetActive(true);
        steps.push_back("unreachable");
    }
    // Awaits a failing routine and catches its failure; then, if asked, awaits one again
    // without catching.
    Routine CatchesOnce(bool failAgain) {
        try {
            co_await Failing();
        } catch (const std::exception&) {
            steps.push_back("caught");
        }
        // Placed after the handler because C++ doesn't allow co_await inside a catch block.
        co_await NextFrame();
        steps.push_back("after");
        if (!failAgain) co_return;
        co_await Failing();
        steps.push_back("unreachable");
    }
};

class RoutineTest : public EngineFixture {
protected:
    Sequencer* seq() {
        // Created on first use, so tests that make their own sequencers don't get a spare object
        // in the scene.
        if (!sequencer) sequencer = Make("seq")->AddComponent<Sequencer>();
        return sequencer;
    }
    Sequencer* sequencer = nullptr;
};

TEST_F(RoutineTest, RunsAtOnceToItsFirstWaitThenResumesInLaterFrames) {
    const int startFrame = Time::frameCount();
    seq()->StartRoutine(seq()->Frames());
    EXPECT_THAT(seq()->steps, ElementsAre("frame " + std::to_string(startFrame)));
    // Two of these frames add a note each; the third only resumes the loop to find it finished.
    StepFrames(3);
    EXPECT_THAT(seq()->steps, ElementsAre("frame " + std::to_string(startFrame),
                                          "frame " + std::to_string(startFrame + 1),
                                          "frame " + std::to_string(startFrame + 2)));
}

TEST_F(RoutineTest, NestedRoutineRunsToItsEndBeforeTheOuterGoesOn) {
    seq()->StartRoutine(seq()->Outer());
    EXPECT_THAT(seq()->steps, ElementsAre("outer start", "inner start"));
    // One frame is enough for both endings: when the inner routine finishes, the outer one goes on
    // in the same frame.
    StepFrames(1);
    EXPECT_THAT(seq()->steps, ElementsAre("outer start", "inner start", "inner end", "outer end"));
}

TEST_F(RoutineTest, WaitUntilAndWaitWhileCheckEveryFrame) {
    for (bool useWhile : {false, true}) {
        SCOPED_TRACE(useWhile ? "WaitWhile" : "WaitUntil");
        // A fresh object for each kind of wait, since notes and gate would carry over from the
        // first.
        Sequencer* s = Make("gated")->AddComponent<Sequencer>();
        s->StartRoutine(useWhile ? s->HeldBack() : s->Gated());
        StepFrames(5);
        EXPECT_TRUE(s->steps.empty());
        s->gate = true;
        StepFrames(1);
        EXPECT_THAT(s->steps, ElementsAre("gate open"));
    }
}

TEST_F(RoutineTest, AConditionIsReleasedOnceWhetherItsRoutineEndsOrIsStopped) {
    // Opened 0 times: stopped on the small wait; once: on the large one; twice: it ends.
    for (size_t opened : {0u, 1u, 2u}) {
        SCOPED_TRACE(opened);
        auto token = std::make_shared<int>(0);
        Sequencer* s = Make("holder")->AddComponent<Sequencer>();
        s->StartRoutine(s->HoldsToken(token));
        StepFrames(2);
        for (size_t i = 0; i < opened; ++i) {
            // The first opening ends the small wait, whose routine then shuts the gate; the second
            // ends the large wait and with it the routine. So the number of notes equals the
            // number of openings.
            s->gate = true;
            StepFrames(1);
        }
        EXPECT_EQ(s->steps.size(), opened);
        s->StopAllRoutines();
        // One owner is left, the local variable. More would mean that the routine or a stored
        // condition still holds the token.
        EXPECT_EQ(token.use_count(), 1);
    }
}

// Waits count from the moment they begin, however late in the game that is, and from
// inside a nested routine too.
TEST_F(RoutineTest, TimeWaitsCountFromWhenTheyBeginLateInTheGame) {
    // Moves the clock well past 0.5 s, so a wait measured from the start of the game would be over
    // at once.
    StepSeconds(3);
    seq()->StartRoutine(seq()->NestedWaits(0.5f));
    StepSeconds(0.4f);
    EXPECT_THAT(seq()->steps, ElementsAre("begin"));
    StepSeconds(0.2f);
    EXPECT_THAT(seq()->steps, ElementsAre("begin", "game"));
    // About 0.9 s after the routine began but less than 0.5 s after the real-time wait did, so a
    // wait counted from the routine's start would wrongly have ended.
    StepSeconds(0.3f);
    EXPECT_THAT(seq()->steps, ElementsAre("begin", "game"));
    StepSeconds(0.3f);
    EXPECT_THAT(seq()->steps, ElementsAre("begin", "game", "real"));
}

// A routine that starts another goes on with its own wait, and the one started keeps its.
TEST_F(RoutineTest, ARoutineStartedByAnotherKeepsItsOwnWait) {
    Sequencer* other = Make("other")->AddComponent<Sequencer>();
    seq()->StartRoutine(seq()->StartsAnother(other));
    StepSeconds(0.4f);
    EXPECT_TRUE(seq()->steps.empty());
    StepSeconds(0.2f);
    EXPECT_THAT(seq()->steps, ElementsAre("waited"));
    EXPECT_TRUE(other->steps.empty());
    // The other routine is still waiting on its own gate, and opening it releases that routine as
    // usual.
    other->gate = true;
    StepFrames(1);
    EXPECT_THAT(other->steps, ElementsAre("gate open"));
}

TEST_F(RoutineTest, StopsWhenItsObjectIsDeactivatedOrDestroyed) {
    struct Case {
        const char* name;
        std::function<void(Sequencer&)> end;
    };
    const Case cases[] = {
        {"deactivate", [](Sequencer& s) { s.gameObject().SetActive(false); }},
        {"destroy", [](Sequencer& s) { Object::Destroy(&s.gameObject()); }},
        {"stop all", [](Sequencer& s) { s.StopAllRoutines(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Held by Ref because the "destroy" case removes the sequencer, which the check below must
        // be able to notice.
        Ref<Sequencer> s = Make(c.name)->AddComponent<Sequencer>();
        s->StartRoutine(s->GameWait(0.5f));
        // Ends the routine while its 0.5 s wait is still running; the second that follows would be
        // ample to finish it.
        c.end(*s);
        StepSeconds(1);
        if (s) {
            // Showing the object again must not revive the routine, so "game" never appears.
            s->gameObject().SetActive(true);
            StepSeconds(1);
            EXPECT_THAT(s->steps, ElementsAre("begin"));
        }
    }
}

TEST_F(RoutineTest, AFailingRoutineIsLoggedAndEnds) {
    ExpectError("MissingReferenceException");
    seq()->StartRoutine(seq()->Failing());
    StepFrames(3);
    EXPECT_TRUE(seq()->steps.empty());
    // The failure comes in the first of the three frames, and the two after it log nothing more.
    EXPECT_EQ(CountLog("(in a routine of Sequencer on 'seq')"), 1);
}

// A nested routine's failure reaches the routine awaiting it, once; one that nothing
// catches ends the routine and is logged once.
TEST_F(RoutineTest, ANestedFailureIsRethrownInTheAwaitingRoutine) {
    ExpectError("MissingReferenceException");
    for (bool failAgain : {false, true}) {
        SCOPED_TRACE(failAgain ? "fails again" : "caught only");
        Sequencer* s = Make(failAgain ? "twice" : "once")->AddComponent<Sequencer>();
        s->StartRoutine(s->CatchesOnce(failAgain));
        // The first frame brings the caught failure, the second adds "after" and starts the second
        // attempt, and the third lets that one fail with nothing to catch it.
        StepFrames(5);
        EXPECT_THAT(s->steps, ElementsAre("caught", "after"));
    }
    EXPECT_EQ(CountLog("(in a routine of Sequencer on 'once')"), 0);
    EXPECT_EQ(CountLog("(in a routine of Sequencer on 'twice')"), 1);
}

// The condition is checked inside the frame's pass over every routine: its failure stops
// that routine alone, and the routines after it in the pass still resume.
TEST_F(RoutineTest, AFailingConditionIsLoggedAndEndsOnlyItsRoutine) {
    ExpectError("gate sensor lost");
    // Started before the other routine, so the failing condition comes earlier in the pass.
    seq()->StartRoutine(seq()->BrokenGate());
    Sequencer* after = Make("after")->AddComponent<Sequencer>();
    after->StartRoutine(after->Frames());
    StepFrames(1);
    seq()->gate = true;
    StepFrames(3);
    EXPECT_TRUE(seq()->steps.empty());
    EXPECT_EQ(CountLog("(in a routine's wait condition of Sequencer on 'seq')"), 1);
    // The third note falls in the very frame in which the condition throws: one came at the start,
    // one in the frame before the gate opened.
    EXPECT_EQ(after->steps.size(), 3u);
    seq()->StartRoutine(seq()->Frames());  // the failed routine left nothing behind
    StepFrames(3);
    EXPECT_EQ(seq()->steps.size(), 3u);
}

TEST_F(RoutineTest, TimeScaleZeroFreezesGameTimeButNotRealTimeOrUpdates) {
    seq()->StartRoutine(seq()->GameWait(0.5f));
    seq()->StartRoutine(seq()->RealWait(0.5f));
    seq()->InvokeRepeating("Tick", 0.1f, 0.1f);
    // Set before any frame runs, so neither the game wait nor the repeating call has made progress
    // yet.
    Time::SetTimeScale(0);
    const float gameTime = Time::time();
    StepSeconds(1);
    EXPECT_EQ(Time::time(), gameTime);
    EXPECT_THAT(seq()->steps, ElementsAre("begin", "real"));
    EXPECT_EQ(seq()->ticks, 0);

    Time::SetTimeScale(1);
    StepSeconds(0.55f);
    EXPECT_THAT(seq()->steps, ElementsAre("begin", "real", "game"));
    // The calls fall at 0.1, 0.2, 0.3, 0.4 and 0.5 s of game time; the sixth would need 0.6 s. The
    // frozen second counts for nothing.
    EXPECT_EQ(seq()->ticks, 5);
}

class FixedCounter : public Behaviour {
    COMPONENT(FixedCounter)
public:
    int fixed = 0, updates = 0;
    void FixedUpdate() override { ++fixed; }
    void Update() override { ++updates; }
};

TEST_F(RoutineTest, NoFixedStepsWhileTheTimeScaleIsZero) {
    FixedCounter* counter = Make("c")->AddComponent<FixedCounter>();
    StepSeconds(1);
    // A second holds about 50 fixed steps against 60 frames; the tolerance of one allows for a
    // step on the border.
    EXPECT_NEAR(counter->fixed, 50, 1);
    Time::SetTimeScale(0);
    const int fixedBefore = counter->fixed, updatesBefore = counter->updates;
    StepSeconds(1);
    EXPECT_EQ(counter->fixed, fixedBefore);
    // Frames go on at full rate while fixed steps stand still, so the two counters part here.
    EXPECT_EQ(counter->updates, updatesBefore + 60);
}

TEST_F(RoutineTest, InvokeByNameOnceRepeatedAndCancelled) {
    seq()->Invoke("Tick", 0.25f);
    EXPECT_TRUE(seq()->IsInvoking("Tick"));
    StepSeconds(0.2f);
    EXPECT_EQ(seq()->ticks, 0);
    StepSeconds(0.1f);
    EXPECT_EQ(seq()->ticks, 1);
    // Without a name this asks about any pending call, and a single Invoke leaves none once it has
    // run.
    EXPECT_FALSE(seq()->IsInvoking());

    seq()->InvokeRepeating("Tick", 0, 0.5f);
    StepSeconds(1.05f);
    // One call from before, and three from the repeat at 0, 0.5 and 1.0 s.
    EXPECT_EQ(seq()->ticks, 4);
    seq()->CancelInvoke("Tick");
    StepSeconds(1);
    EXPECT_EQ(seq()->ticks, 4);
}

TEST_F(RoutineTest, InvokeOfAnUnknownNameLogsAndDoesNothing) {
    ExpectError("Trying to Invoke method: Sequencer.Nope couldn't be called.");
    seq()->Invoke("Nope", 0);
    // The name is looked up when Invoke is called, so an unknown one is logged and nothing gets
    // scheduled.
    EXPECT_FALSE(seq()->IsInvoking());
    StepFrames(1);
}
