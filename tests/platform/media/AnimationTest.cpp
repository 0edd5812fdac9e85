/*
 * Runs clips through stepped engine frames, then checks which events fired and where each clip's
 * time ended up. Events call the Recorder on the same object, whose journal therefore shows both
 * the order and the number of firings. Steps end between event times, and positions are compared
 * within 0.02, because time moves in whole frames.
 */
#include "platform/media/Animation.h"

#include "EngineFixture.h"
#include "platform/core/SceneError.h"
#include "tests/platform/ui/Recorder.h"

namespace {

class AnimationTest : public EngineFixture {
protected:
    void SetUp() override {
        // The base set-up has to come first, since Make needs a running engine.
        EngineFixture::SetUp();
        GameObject* panel = Make("ExitPanel");
        recorder = panel->AddComponent<Recorder>();
        anim = panel->AddComponent<Animation>();
        // Turned off so that a clip runs only once a test has set its speed, time and wrap mode
        // and called Play.
        anim->playAutomatically = false;
    }
    // A one-second clip with events named after their times.
    AnimationState& DialogClip(WrapMode wrap = WrapMode::Once) {
        AnimationState& state = anim->AddClip("DialogueAnim", 1.0f, wrap);
        // Labels are ten times the event time cut to an integer, so 0.5 becomes "5" and 1.0
        // becomes "10".
        for (float at : {0.0f, 0.5f, 1.0f})
            state.AddEvent(at, recorder, "Note", std::to_string(static_cast<int>(at * 10)));
        return state;
    }
    Recorder* recorder = nullptr;
    Animation* anim = nullptr;
};

TEST_F(AnimationTest, ForwardPlayFiresEachEventOnceAndStopsAtTheEnd) {
    AnimationState& state = DialogClip();
    ASSERT_TRUE(anim->Play());
    StepSeconds(0.25f);
    EXPECT_EQ(recorder->journal, (std::vector<std::string>{"0"}));
    StepSeconds(1.0f);
    EXPECT_EQ(recorder->journal, (std::vector<std::string>{"0", "5", "10"}));
    EXPECT_FALSE(anim->isPlaying());
    EXPECT_FALSE(state.enabled);
    EXPECT_FLOAT_EQ(state.time, 0) << "a finished one-shot rewinds";
    StepSeconds(1.0f);
    EXPECT_EQ(recorder->journal.size(), 3u) << "nothing fires after the end";
}

TEST_F(AnimationTest, BackwardsFromTheEndRunsToTheStartAndFiresOnTheWayDown) {
    AnimationState& state = DialogClip();
    state.speed = -1;
    // A clip running backwards heads for 0, so it has to be placed at its end first; at time 0 it
    // would have nowhere to go.
    state.time = state.length;
    ASSERT_TRUE(anim->Play("DialogueAnim"));
    StepSeconds(0.25f);
    EXPECT_TRUE(anim->IsPlaying("DialogueAnim"));
    EXPECT_NEAR(state.normalizedTime(), 0.75f, 0.02f);
    StepSeconds(1.0f);
    EXPECT_EQ(recorder->journal, (std::vector<std::string>{"10", "5", "0"}));
    EXPECT_FALSE(anim->isPlaying());
    EXPECT_FLOAT_EQ(state.time, 0);

    // Opening again after closing plays forward from the start.
    state.speed = 1;
    anim->Play();
    // Stops at 0.6, past the events at 0 and 0.5 but short of the one at 1.0.
    StepSeconds(0.6f);
    EXPECT_EQ(recorder->journal, (std::vector<std::string>{"10", "5", "0", "0", "5"}));
}

TEST_F(AnimationTest, ReversingMidwayFiresACrossedEventAgainOnlyWhenCrossedAgain) {
    // The clip's time goes 0.7, 0.3, 0.55, which crosses 0.5 three times but returns to neither
    // end, so "0" appears once and "10" not at all.
    AnimationState& state = DialogClip(WrapMode::ClampForever);
    anim->Play();
    StepSeconds(0.7f);
    state.speed = -1;
    StepSeconds(0.4f);  // back across 0.5
    state.speed = 1;
    StepSeconds(0.25f);  // forward across 0.5 again, short of the end
    EXPECT_EQ(recorder->journal, (std::vector<std::string>{"0", "5", "5", "5"}));
}

TEST_F(AnimationTest, ALoopingClipFiresItsEventsEveryCycle) {
    DialogClip(WrapMode::Loop);
    anim->Play();
    StepSeconds(2.25f);
    // 0, 0.5, 1.0 == next cycle's 0, 1.5, 2.0 == the cycle after's 0.
    EXPECT_EQ(recorder->journal, (std::vector<std::string>{"0", "5", "10", "0", "5", "10", "0"}));
    EXPECT_TRUE(anim->isPlaying());
    // After 2.25 seconds of a one-second loop, the state's time holds only the part within the
    // current cycle.
    EXPECT_NEAR(anim->FindState("DialogueAnim")->time, 0.25f, 0.02f);
}

TEST_F(AnimationTest, PlayingOneClipStopsTheOthersAndReplayDoesNotRewind) {
    AnimationState& open = anim->AddClip("Open", 1);
    anim->AddClip("Close", 1);
    anim->Play("Open");
    StepSeconds(0.5f);
    anim->Play("Open");
    EXPECT_NEAR(open.time, 0.5f, 0.02f);
    anim->Play("Close");
    EXPECT_FALSE(anim->IsPlaying("Open"));
    EXPECT_TRUE(anim->IsPlaying("Close"));
    anim->Stop();
    EXPECT_FALSE(anim->isPlaying());
}

TEST_F(AnimationTest, UnscaledModeKeepsAnimatingWhileTheGameIsFrozen) {
    AnimationState& state = anim->AddClip("Pulse", 10);
    anim->Play("Pulse");
    Time::SetTimeScale(0);
    StepSeconds(1);
    EXPECT_FLOAT_EQ(state.time, 0) << "game-time animation is frozen";
    // The frozen second is not caught up after the switch: the time below is about 1, not 2.
    anim->updateMode = AnimatorUpdateMode::UnscaledTime;
    StepSeconds(1);
    EXPECT_NEAR(state.time, 1, 0.02f);
}

TEST_F(AnimationTest, UnknownClipsAreReportedNotFollowed) {
    anim->AddClip("Open", 1);
    EXPECT_FALSE(anim->Play("Missing"));
    EXPECT_TRUE(LogContains("The animation state Missing could not be played"));
    // Indexing throws on an unknown name, while FindState returns null, so callers that expect a
    // miss should use FindState.
    EXPECT_THROW((*anim)["Missing"], MissingReferenceError);
    EXPECT_EQ(anim->FindState("Missing"), nullptr);
    EXPECT_FLOAT_EQ((*anim)["Open"].length, 1);
}

TEST_F(AnimationTest, PlayAutomaticallyStartsTheDefaultClipWhenShown) {
    GameObject* panel = Make("Options");
    // Kept inactive until the clips and the default are set, because activation is what starts
    // playback. "Idle" is added first so that the choice must come from clip, not from insertion
    // order.
    panel->SetActive(false);
    Animation* options = panel->AddComponent<Animation>();
    options->AddClip("Idle", 1);
    options->AddClip("DialogueAnim", 1);
    options->clip = "DialogueAnim";
    panel->SetActive(true);
    EXPECT_TRUE(options->IsPlaying("DialogueAnim"));
}

}  // namespace
