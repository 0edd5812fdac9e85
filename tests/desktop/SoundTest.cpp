/*
 * Covers two parts of the desktop sound: SoundBank, which picks a kind of sound from a clip's name
 * and synthesizes its samples, and AudioMixer, which keeps voices for what an AudioSource plays.
 * The SoundBank tests call static functions and need no engine. The mixer tests share a fixture
 * that attaches the mixer before it makes a source, and they judge the outcome by VoiceCount
 * alone.
 */
#include <gtest/gtest.h>

#include "EngineFixture.h"
#include "desktop/AudioMixer.h"
#include "desktop/SoundBank.h"
#include "platform/media/AudioSource.h"
#include "platform/prefs/Prefs.h"

TEST(SoundBank, TheGamesClipNamesPickTheirKindOfSound) {
    const std::pair<const char*, SoundKind> cases[] = {
        {"bgSound", SoundKind::Music},       {"Attack_Sound", SoundKind::Music},
        {"fireSnd", SoundKind::Shot},        {"playRocketFireSoun", SoundKind::Explosion},
        {"buttonSound", SoundKind::Click},   {"levelCompleteSound", SoundKind::Win},
        {"LevelFailSound", SoundKind::Fail}, {"HeadShot_Sound", SoundKind::HeadShot},
        {"reloadSnd", SoundKind::Reload},    {"coin", SoundKind::Coin},
        {"painSound", SoundKind::Hurt},      {"wind", SoundKind::Tone},
    };
    // The loop flag is false for the whole table, so these kinds come from the name alone.
    for (const auto& [name, kind] : cases) EXPECT_EQ(SoundBank::KindOf(name, false), kind) << name;
    EXPECT_EQ(SoundBank::KindOf("wind", true), SoundKind::Music);  // a looping clip is music
}

TEST(SoundBank, SoundsAreRepeatableAudibleAndInRange) {
    for (SoundKind kind : {SoundKind::Music, SoundKind::Shot, SoundKind::Click, SoundKind::Win}) {
        const std::vector<float> a = SoundBank::Synthesize(kind, "clip");
        // The vectors must match float for float, so the synthesis may not depend on a clock or on
        // unseeded random numbers.
        EXPECT_EQ(a, SoundBank::Synthesize(kind, "clip"));
        ASSERT_FALSE(a.empty());
        float peak = 0;
        for (float v : a) peak = std::max(peak, std::fabs(v));
        // The lower bound rejects a silent clip, the upper one samples beyond full scale.
        EXPECT_GT(peak, 0.05f);
        EXPECT_LE(peak, 1.0f);
    }
    EXPECT_EQ(SoundBank::Synthesize(SoundKind::Music, "bg").size(), 8u * SoundBank::kSampleRate);
}

class AudioMixerTest : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        mixer.Attach(engine());
        GameObject* object = Make("Speaker");
        source = object->AddComponent<AudioSource>();
        // Voices are counted, so one may start only when a test asks for it.
        source->playOnAwake = false;
    }
    void TearDown() override {
        mixer.Detach();
        EngineFixture::TearDown();
    }
    AudioMixer mixer;  // no device: voices are kept, nothing is heard
    AudioSource* source = nullptr;
};

TEST_F(AudioMixerTest, PlayReplacesOneShotsLayerAndStopEndsThemAll) {
    source->clip = AudioClip::Create("fireSnd", 0.4f);
    source->Play();
    source->Play();
    EXPECT_EQ(mixer.VoiceCount(), 1);
    source->PlayOneShot(AudioClip::Create("reloadSnd", 0.5f));
    EXPECT_EQ(mixer.VoiceCount(), 2);
    source->Stop();
    EXPECT_EQ(mixer.VoiceCount(), 0);
}

TEST_F(AudioMixerTest, TheGamesSwitchesKeepMusicAndEffectsFromStarting) {
    struct Case {
        int music, sound;
        const char* clip;
        bool loop;
        int voices;
    };
    const Case cases[] = {{1, 1, "bgSound", true, 1},
                          {0, 1, "bgSound", true, 0},
                          {0, 1, "buttonSound", false, 1},
                          {1, 0, "buttonSound", false, 0},
                          {1, 0, "bgSound", true, 1}};
    for (const Case& c : cases) {
        // The source and mixer serve all the rows: without this, the voice left by the first row
        // would still be counted in the second, which expects 0.
        source->Stop();
        Prefs::SetInt("musicPref", c.music);
        Prefs::SetInt("soundPref", c.sound);
        source->clip = AudioClip::Create(c.clip, 1);
        source->loop = c.loop;
        source->Play();
        EXPECT_EQ(mixer.VoiceCount(), c.voices)
            << c.clip << " music " << c.music << " sound " << c.sound;
    }
}
