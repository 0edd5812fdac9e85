/*
 * Checks audio playback from two sides: the source's own isPlaying and time, and the entries that
 * the engine's AudioLog records. Clips are made from just a name and a length, so the end of a
 * sound is a matter of elapsed time. Calls that are accepted leave entries in call order; refused
 * calls and repeats within one frame leave none. Sinks are told of entries as they are recorded,
 * independently of how many the log keeps.
 */
#include "platform/media/AudioSource.h"

#include "EngineFixture.h"

namespace {

class AudioSourceTest : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        music = AudioClip::Create("bgSound", 2.0f);
        click = AudioClip::Create("buttonSound", 0.25f);
    }
    AudioSource* MakeSource(const std::string& name) {
        AudioSource* source = Make(name)->AddComponent<AudioSource>();
        // Keeps a source from starting on its own, so the log holds only what the test asks for.
        source->playOnAwake = false;
        return source;
    }
    const std::vector<AudioEvent>& log() { return engine().Module<AudioLog>().Events(); }

    AudioClipRef music, click;
};

TEST_F(AudioSourceTest, EveryPlayIsRecordedWithClipSourceFrameAndTime) {
    AudioSource* source = MakeSource("AudioManager");
    // Stepping first makes the expected frame and time differ from zero, so unset fields could not
    // pass.
    StepFrames(3);
    source->clip = music;
    source->volume = 0.5f;
    source->Play();
    source->PlayOneShot(click, 0.5f);
    ASSERT_EQ(log().size(), 2u);
    const AudioEvent& play = log()[0];
    EXPECT_EQ(play.kind, AudioEventKind::Play);
    EXPECT_EQ(play.clip, "bgSound");
    EXPECT_EQ(play.source, "AudioManager");
    // The entry refers to the component itself as well as its object's name, which tells apart
    // sources whose objects share a name.
    EXPECT_EQ(play.sourceRef.Get(), source);
    EXPECT_EQ(play.frame, 3);
    EXPECT_NEAR(play.time, 3 * kFrame, 1e-6);
    EXPECT_FLOAT_EQ(play.volume, 0.5f);
    const AudioEvent& shot = log()[1];
    EXPECT_EQ(shot.kind, AudioEventKind::OneShot);
    EXPECT_EQ(shot.clip, "buttonSound");
    EXPECT_FLOAT_EQ(shot.volume, 0.25f) << "source volume times the one-shot scale";
    EXPECT_EQ(source->clip, music) << "a one-shot does not replace the clip";
    EXPECT_EQ(engine().Module<AudioLog>().CountPlays("bgSound"), 1);
}

TEST_F(AudioSourceTest, PlaybackEndsAfterTheClipLengthOfRealTimeEvenWhenFrozen) {
    AudioSource* source = MakeSource("Sting");
    source->clip = music;
    source->Play();
    // Freezing game time must not stretch the two-second clip: it still plays at 1.9 seconds and
    // has ended by 2.1.
    Time::SetTimeScale(0);
    StepSeconds(1.9f);
    EXPECT_TRUE(source->isPlaying());
    EXPECT_NEAR(source->time(), 1.9f, 0.02f);
    StepSeconds(0.2f);
    EXPECT_FALSE(source->isPlaying());
}

TEST_F(AudioSourceTest, OneShotsKeepTheSourcePlayingForTheirOwnLength) {
    AudioSource* source = MakeSource("Clicks");
    // No clip is assigned, so the quarter-second one-shot alone keeps the source playing; it is
    // over by 0.3 seconds.
    source->PlayOneShot(click);
    EXPECT_TRUE(source->isPlaying());
    StepSeconds(0.3f);
    EXPECT_FALSE(source->isPlaying());
}

TEST_F(AudioSourceTest, LoopingNeverEndsAndPauseHoldsThePosition) {
    AudioSource* source = MakeSource("Music");
    source->clip = music;
    source->loop = true;
    source->Play();
    StepSeconds(5.5f);
    EXPECT_TRUE(source->isPlaying());
    // Two full passes of the two-second clip take 4 seconds, which leaves 1.5 of the 5.5.
    EXPECT_NEAR(source->time(), 1.5f, 0.05f);
    source->Pause();
    StepSeconds(10);
    EXPECT_FALSE(source->isPlaying());
    source->UnPause();
    EXPECT_TRUE(source->isPlaying());
    EXPECT_NEAR(source->time(), 1.5f, 0.05f);
    source->Stop();
    EXPECT_FALSE(source->isPlaying());

    std::vector<AudioEventKind> kinds;
    for (const AudioEvent& e : log()) kinds.push_back(e.kind);
    // Four calls give four entries: wrapping round to the start of a loop adds none.
    EXPECT_EQ(kinds, (std::vector<AudioEventKind>{AudioEventKind::Play, AudioEventKind::Pause,
                                                  AudioEventKind::UnPause, AudioEventKind::Stop}));
    EXPECT_TRUE(log()[0].loop);
}

TEST_F(AudioSourceTest, PlayOnAwakeStartsWhenEnabledAndDisablingStops) {
    GameObject* object = Make("Gasping");
    // Inactive while the clip is assigned, since playOnAwake keeps its default here and activation
    // should find a clip to play.
    object->SetActive(false);
    AudioSource* source = object->AddComponent<AudioSource>();
    source->clip = music;
    EXPECT_TRUE(log().empty());
    object->SetActive(true);
    EXPECT_TRUE(source->isPlaying());
    // Disabling ends playback and is logged as a Stop, which makes the second entry.
    source->enabled = false;
    EXPECT_FALSE(source->isPlaying());
    ASSERT_EQ(log().size(), 2u);
    EXPECT_EQ(log()[1].kind, AudioEventKind::Stop);
}

TEST_F(AudioSourceTest, ADisabledSourceOrAMissingClipPlaysNothing) {
    AudioSource* source = MakeSource("Off");
    source->clip = music;
    source->enabled = false;
    source->Play();
    // Enabled again so that the null clip, not the disabled source, is why the next call is
    // refused.
    source->enabled = true;
    source->PlayOneShot(nullptr);
    EXPECT_TRUE(log().empty());
    EXPECT_TRUE(LogContains("Can not play a disabled audio source (AudioSource on 'Off')"));
    EXPECT_TRUE(LogContains("PlayOneShot was called with a null AudioClip"));
}

// Six buttons clicking in one frame are one click; another clip, another source or the
// next frame is a sound of its own.
TEST_F(AudioSourceTest, TheSameClipAskedForAgainInOneFrameOnOneSourceIsOneSound) {
    AudioSource* source = MakeSource("Menu");
    AudioSource* other = MakeSource("Other");
    const AudioClipRef sting = AudioClip::Create("sting", 1);
    for (int i = 0; i < 6; ++i) source->PlayOneShot(click);
    source->PlayOneShot(sting);
    other->PlayOneShot(click);
    AudioLog& audio = engine().Module<AudioLog>();
    // The six calls on one source count once and the call on the other source counts once, which
    // gives 2.
    EXPECT_EQ(audio.CountPlays("buttonSound"), 2);
    EXPECT_EQ(audio.CountPlays("sting"), 1);
    StepFrames(1);
    source->PlayOneShot(click);
    // Merged with the call just before it, so the new frame raises the count by one, from 2 to 3.
    source->PlayOneShot(click);
    EXPECT_EQ(audio.CountPlays("buttonSound"), 3);
}

TEST_F(AudioSourceTest, SinksSeeEveryEntryAndTheLogKeepsItsCapacity) {
    AudioLog& audio = engine().Module<AudioLog>();
    std::vector<std::string> heard;
    const int sink = audio.AddSink([&](const AudioEvent& e) { heard.push_back(e.clip); });
    audio.SetCapacity(4);
    AudioSource* source = MakeSource("Counter");
    for (int i = 0; i < 10; ++i) {
        source->PlayOneShot(click);
        // A new frame per shot is needed: within one frame the ten calls would merge into a single
        // entry.
        StepFrames(1);
    }
    EXPECT_EQ(heard.size(), 10u);
    // The capacity is an upper bound, so the log may hold fewer than 4 entries; the sink and the
    // running total still see all 10.
    EXPECT_LE(audio.Events().size(), 4u);
    EXPECT_EQ(audio.TotalRecorded(), 10u);
    audio.RemoveSink(sink);  // `heard` goes out of scope before the engine does
}

}  // namespace
