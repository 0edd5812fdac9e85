/*
 * Builds small state machines on one object and steps frames to see which state is current, which
 * events fire and which clock drives them. The first state added is current without a Play call;
 * later changes come from Play or from a transition whose conditions hold when a frame runs.
 * Events report to a Recorder's journal, or call the animator itself to switch states. Bad names
 * and types are checked through the log and return values, since these calls warn instead of
 * throwing.
 */
#include "platform/media/Animator.h"

#include "EngineFixture.h"
#include "tests/platform/ui/Recorder.h"

namespace {

class AnimatorTest : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        GameObject* body = Make("Soldier");
        recorder = body->AddComponent<Recorder>();
        animator = body->AddComponent<Animator>();
    }
    Recorder* recorder = nullptr;
    Animator* animator = nullptr;
};

TEST_F(AnimatorTest, ParametersKeepTheirValueAndType) {
    animator->AddBool("Crouch");
    animator->AddFloat("Speed", 0.5f);
    animator->AddInt("Weapon", 2);
    animator->AddTrigger("Fire");
    animator->SetBool("Crouch", true);
    animator->SetFloat("Speed", 3.5f);
    animator->SetInteger("Weapon", 7);
    EXPECT_TRUE(animator->GetBool("Crouch"));
    EXPECT_FLOAT_EQ(animator->GetFloat("Speed"), 3.5f);
    EXPECT_EQ(animator->GetInteger("Weapon"), 7);

    // Unknown names and wrong types warn, name the parameter and change nothing.
    animator->SetBool("Finish", true);
    // Crouch is already true, so the check below shows that a write of the wrong type neither
    // converts nor resets it.
    animator->SetFloat("Crouch", 1);
    EXPECT_FALSE(animator->GetBool("Finish"));
    EXPECT_TRUE(animator->GetBool("Crouch"));
    EXPECT_TRUE(LogContains("parameter 'Finish' does not exist on Animator on 'Soldier'"));
    EXPECT_TRUE(LogContains("parameter 'Crouch' of Animator on 'Soldier' is a Bool, not a Float"));
}

TEST_F(AnimatorTest, TransitionsFollowConditionsAndConsumeTheirTriggers) {
    animator->AddState("Idle", 1, true);
    animator->AddState("Crouch", 1, true);
    animator->AddState("Shoot", 0.5f);
    animator->AddBool("Crouching");
    animator->AddTrigger("Fire");
    animator->AddFloat("Speed");
    animator->AddTransition("Idle", "Crouch").When("Crouching");
    animator->AddTransition("Crouch", "Idle").When("Crouching", AnimatorConditionMode::IfNot);
    // An empty source name makes the transition available from any state.
    animator->AddTransition("", "Shoot").When("Fire");
    // Exit time counts in lengths of the state, so 1 means 0.5 seconds into the half-second Shoot.
    animator->AddTransition("Shoot", "Idle").AfterExitTime(1);

    EXPECT_EQ(animator->currentStateName(), "Idle") << "the first state is the default";
    animator->SetBool("Crouching", true);
    StepFrames(1);
    EXPECT_EQ(animator->currentStateName(), "Crouch");
    animator->SetTrigger("Fire");
    StepFrames(1);
    EXPECT_EQ(animator->currentStateName(), "Shoot") << "from any state";
    // Cleared while Shoot is running, so that Idle is not left for Crouch as soon as it is
    // reached.
    animator->SetBool("Crouching", false);
    StepSeconds(0.25f);
    EXPECT_EQ(animator->currentStateName(), "Shoot") << "before its exit time";
    // Brings the total to about 0.6 seconds, past the 0.5-second exit. A trigger that was still
    // set would fire the any-state transition and show Shoot again.
    StepSeconds(0.35f);
    EXPECT_EQ(animator->currentStateName(), "Idle")
        << "left after its exit time, and the used trigger does not send it back";
    animator->SetBool("Crouching", true);
    StepFrames(1);
    EXPECT_EQ(animator->currentStateName(), "Crouch");
}

TEST_F(AnimatorTest, StateEventsFireOnceAtTheirNormalizedTime) {
    animator->AddState("Idle");
    animator->AddState("Map1_Animation", 2.0f);
    animator->AddState("Walk", 1.0f, true);
    // The time is a fraction of the state's length: 0.5 of 2 seconds is 1 second, so nothing fires
    // at 0.9 and "half" fires by 1.1.
    ASSERT_TRUE(animator->AddStateEvent("Map1_Animation", 0.5f, recorder, "Note", "half"));
    ASSERT_TRUE(animator->AddStateEvent("Map1_Animation", 1.0f, recorder, "Note", "end"));
    ASSERT_TRUE(animator->AddStateEvent("Walk", 0.0f, recorder, "Note", "step"));

    animator->Play("Map1_Animation");
    EXPECT_FLOAT_EQ(animator->currentStateLength(), 2.0f);
    StepSeconds(0.9f);
    EXPECT_TRUE(recorder->journal.empty());
    StepSeconds(0.2f);
    EXPECT_EQ(recorder->journal, (std::vector<std::string>{"half"}));
    StepSeconds(3);
    EXPECT_EQ(recorder->journal, (std::vector<std::string>{"half", "end"}))
        << "a one-shot state fires each event once, however long it stays";
    // A state that does not loop keeps counting past its end, here to about 2 lengths, so firing
    // events cannot rely on the time stopping at 1.
    EXPECT_GT(animator->normalizedTime(), 1);

    recorder->journal.clear();
    animator->Play("Walk");
    // Cycles begin at 0, 1 and 2 seconds, which gives three steps within 2.5 seconds.
    StepSeconds(2.5f);
    EXPECT_EQ(recorder->journal, (std::vector<std::string>{"step", "step", "step"}))
        << "a looping state fires at the start of every cycle";
}

TEST_F(AnimatorTest, PlayingAnotherStateFromAnEventStopsTheRestOfThatStatesEvents) {
    animator->AddState("A", 1);
    animator->AddState("B", 1);
    animator->AddStateEvent("A", 0.2f, animator, "Play", "B");
    // Both events are due at the same moment. The first one leaves A, so the second must be
    // dropped even though it belongs to the same frame's batch.
    animator->AddStateEvent("A", 0.2f, recorder, "Note", "after the switch");
    animator->Play("A");
    StepSeconds(0.5f);
    EXPECT_EQ(animator->currentStateName(), "B");
    EXPECT_TRUE(recorder->journal.empty());
}

TEST_F(AnimatorTest, UnknownStatesAreWarnedAboutAndChangeNothing) {
    animator->AddState("Idle");
    animator->Play("Map3_Animation 9");
    EXPECT_EQ(animator->currentStateName(), "Idle");
    EXPECT_TRUE(
        LogContains("state 'Map3_Animation 9' could not be found on Animator on 'Soldier'"));
    // The false result tells the caller that no event was attached.
    EXPECT_FALSE(animator->AddStateEvent("Nowhere", 0.5f, recorder, "Ping"));
}

TEST_F(AnimatorTest, UpdateModeChoosesTheClock) {
    animator->AddState("Pulse", 1, true);
    Time::SetTimeScale(0);
    StepSeconds(0.5f);
    EXPECT_FLOAT_EQ(animator->normalizedTime(), 0) << "normal mode stops with game time";
    // Switching clocks continues from the current position: the frozen half second is not added
    // afterwards.
    animator->updateMode = AnimatorUpdateMode::UnscaledTime;
    StepSeconds(0.5f);
    EXPECT_NEAR(animator->normalizedTime(), 0.5f, 0.02f);
}

TEST_F(AnimatorTest, ADisabledAnimatorHoldsItsState) {
    animator->AddState("Pulse", 1, true);
    animator->enabled = false;
    StepSeconds(0.5f);
    EXPECT_FLOAT_EQ(animator->normalizedTime(), 0);
    animator->enabled = true;
    EXPECT_EQ(animator->currentStateName(), "Pulse");
    // Only time spent enabled counts, so the result is about 0.5 and not 1.0.
    StepSeconds(0.5f);
    EXPECT_NEAR(animator->normalizedTime(), 0.5f, 0.02f);
}

TEST_F(AnimatorTest, ScenesCallItsOperationsByName) {
    animator->AddState("Idle");
    animator->AddState("AnimBack");
    animator->AddTrigger("Close");
    // The operation is found by its name as text and takes its arguments as a list, the way scene
    // data can supply them.
    EXPECT_TRUE(CallOp(*animator, "Play", {std::string("AnimBack")}));
    EXPECT_EQ(animator->currentStateName(), "AnimBack");
    // No transition uses this trigger, so the returned true is the whole check: the operation was
    // found and accepted its argument.
    EXPECT_TRUE(CallOp(*animator, "SetTrigger", {std::string("Close")}));
}

}  // namespace
