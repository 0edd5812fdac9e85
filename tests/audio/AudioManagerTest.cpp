/*
 * Checks what AudioManager plays under the two stored switches, musicPref and soundPref. A test
 * stores the switches, builds the manager and steps one frame, because the manager reads them when
 * it starts; then it calls methods or named ops. Results are read from the prefs, from the four
 * switch objects, from the main source, and from AudioLog, which counts plays since the engine
 * started.
 */
#include <gtest/gtest.h>

#include "EngineFixture.h"
#include "audio/AudioManager.h"
#include "platform/media/AudioLog.h"
#include "platform/prefs/Prefs.h"
#include "state/Constants.h"

class AudioManagerTest : public EngineFixture {
protected:
    // Constants are reset after the engine is up, so values changed by one test do not reach the
    // next.
    void SetUp() override {
        EngineFixture::SetUp();
        Constants::Reset();
    }

    // A manager with its main source and the four switch objects; it starts next frame.
    AudioManager* MakeManager(bool withSource = true) {
        // Without a source, `source` stays null, and such a test must not call Playing(). Anything
        // the manager reads at its start has to be set before the next frame is stepped.
        GameObject* object = Make("Audio");
        if (withSource) {
            source = object->AddComponent<AudioSource>();
            // Switched off so that a play found in the log was started by the manager and not by
            // the source waking up.
            source->playOnAwake = false;
        }
        AudioManager* manager = object->AddComponent<AudioManager>();
        // The two music clips last 60 seconds, longer than the stretch in which a test expects
        // them to be still playing.
        manager->bgSound = AudioClip::Create("bg", 60);
        manager->Attack_Sound = AudioClip::Create("attack", 60);
        manager->buttonSound = AudioClip::Create("click", 0.2f);
        manager->soundOnButton = Make("SoundOn");
        manager->soundOffButton = Make("SoundOff");
        manager->musicOnButton = Make("MusicOn");
        manager->musicOffButton = Make("MusicOff");
        return manager;
    }
    // Has to run before the first frame to affect the manager's start.
    void Store(int music, int sound) {
        Prefs::SetInt("musicPref", music);
        Prefs::SetInt("soundPref", sound);
    }
    int Plays(const char* clip) { return engine().Module<AudioLog>().CountPlays(clip); }
    // Gives the name of the clip assigned to the main source. A sounding click also makes
    // isPlaying true without changing that clip, so the effects test asks isPlaying directly.
    std::string Playing() const {
        return source->isPlaying() && source->clip ? source->clip->name() : "";
    }

    // Set by MakeManager, so after RestartEngine it is only usable again once a new manager has
    // been made.
    AudioSource* source = nullptr;
};

// Nothing is stored beforehand, so both values of 1 must have been written by the manager in its
// first frame.
TEST_F(AudioManagerTest, AFreshInstallTurnsBothOnAndStartsTheMusic) {
    AudioManager* manager = MakeManager();
    StepFrames(1);
    EXPECT_EQ(Prefs::GetInt("soundPref"), 1);
    EXPECT_EQ(Prefs::GetInt("musicPref"), 1);
    EXPECT_EQ(AudioManager::instance, manager);
    EXPECT_EQ(manager->audioSource, source);
    EXPECT_EQ(Playing(), "bg");
    EXPECT_TRUE(manager->soundOnButton->activeSelf());
    EXPECT_FALSE(manager->soundOffButton->activeSelf());
    EXPECT_TRUE(manager->musicOnButton->activeSelf());
    EXPECT_FALSE(manager->musicOffButton->activeSelf());
}

TEST_F(AudioManagerTest, OnlyAStoredOneCountsAsOn) {
    struct Case {
        int stored;
        bool on;
    };
    // The stored 2 counts as off and stays 2: only a missing switch is filled in. Restarting the
    // engine for each case empties the log, otherwise the one play of the first case would still
    // be counted in the others.
    for (const Case c : {Case{1, true}, Case{0, false}, Case{2, false}}) {
        SCOPED_TRACE(c.stored);
        RestartEngine();
        Store(c.stored, c.stored);
        AudioManager* manager = MakeManager();
        StepFrames(1);
        EXPECT_EQ(Prefs::GetInt("soundPref"), c.stored) << "an existing switch is kept";
        EXPECT_EQ(manager->soundOnButton->activeSelf(), c.on);
        EXPECT_EQ(manager->soundOffButton->activeSelf(), !c.on);
        EXPECT_EQ(manager->musicOffButton->activeSelf(), !c.on);
        EXPECT_EQ(Plays("bg"), c.on ? 1 : 0);
        manager->PlayButtonSound();
        EXPECT_EQ(Plays("click"), c.on ? 1 : 0);
    }
}

TEST_F(AudioManagerTest, ResumeFollowsTheMusicSwitchOnly) {
    struct Case {
        int music;
        int sound;
        bool plays;
    };
    // The two switches are always opposite, so a resume that looked at the sound switch would fail
    // both cases.
    for (const Case c : {Case{0, 1, false}, Case{1, 0, true}}) {
        SCOPED_TRACE(::testing::Message() << "music " << c.music << " sound " << c.sound);
        RestartEngine();
        Store(c.music, c.sound);
        AudioManager* manager = MakeManager();
        StepFrames(1);
        // Silences the case with music on, so that what plays afterwards can only come from the
        // resume.
        manager->StopBgMusic();
        EXPECT_FALSE(source->isPlaying());
        manager->ResumeBgMusic();
        EXPECT_EQ(Playing(), c.plays ? "bg" : "");
    }
}

TEST_F(AudioManagerTest, MusicSwitchesStopAndStartTheMusicWhateverTheSoundSwitch) {
    Store(0, 0);
    AudioManager* manager = MakeManager();
    StepFrames(1);
    EXPECT_EQ(Playing(), "");

    // Go by the effect and not by the name: MusicOfPress stores 1 and starts the music,
    // MusicOnPress stores 0 and stops it. The sound switch is 0 throughout and must not matter.
    ASSERT_TRUE(CallOp(*manager, "MusicOfPress"));
    EXPECT_EQ(Prefs::GetInt("musicPref"), 1);
    EXPECT_EQ(Playing(), "bg");
    EXPECT_TRUE(manager->musicOnButton->activeSelf());
    EXPECT_FALSE(manager->musicOffButton->activeSelf());

    ASSERT_TRUE(CallOp(*manager, "MusicOnPress"));
    EXPECT_EQ(Prefs::GetInt("musicPref"), 0);
    EXPECT_EQ(Playing(), "");
    EXPECT_FALSE(manager->musicOnButton->activeSelf());
    EXPECT_TRUE(manager->musicOffButton->activeSelf());
}

TEST_F(AudioManagerTest, AttackMusicReplacesTheMusicOnlyWhileMusicIsOn) {
    Store(0, 1);
    AudioManager* manager = MakeManager();
    StepFrames(1);
    manager->AttackSound();
    // With music off the attack clip is not even assigned; a clip left behind here could be
    // started by a later resume.
    EXPECT_EQ(source->clip, nullptr) << "the main source stays as it was";
    EXPECT_EQ(Plays("attack"), 0);

    // The pref is written directly, without the op, so the next calls must read it afresh.
    // PlayBgSound then makes the single "bg" play counted at the end.
    Prefs::SetInt("musicPref", 1);
    manager->PlayBgSound();
    manager->AttackSound();
    StepSeconds(5);
    EXPECT_EQ(Playing(), "attack") << "the background music does not come back by itself";
    EXPECT_EQ(Plays("bg"), 1);
}

TEST_F(AudioManagerTest, TurningEffectsOffKeepsThePlayingOneButStopsLaterOnes) {
    AudioManager* manager = MakeManager();
    StepFrames(1);
    // With the music stopped, only the click can keep the source playing in the check below. No
    // frame is stepped in between, so its 0.2 seconds have not run out.
    manager->StopBgMusic();
    manager->PlayButtonSound();
    ASSERT_TRUE(CallOp(*manager, "SoundOnPress"));
    EXPECT_EQ(Prefs::GetInt("soundPref"), 0);
    EXPECT_FALSE(manager->soundOnButton->activeSelf());
    EXPECT_TRUE(manager->soundOffButton->activeSelf());
    EXPECT_TRUE(source->isPlaying()) << "the click already sounding goes on";
    manager->PlayButtonSound();
    // Both ways of playing an effect must obey the switch, so the count stays at 1.
    manager->PlayOneShotSound(manager->buttonSound);
    EXPECT_EQ(Plays("click"), 1);

    // As with the music, the op's name and effect differ: SoundOfPress turns the effects back on.
    ASSERT_TRUE(CallOp(*manager, "SoundOfPress"));
    StepFrames(1);  // in the frame of the first click it would be that click
    manager->PlayButtonSound();
    EXPECT_EQ(Plays("click"), 2);
}

TEST_F(AudioManagerTest, WithoutAMainSourceNothingPlays) {
    AudioManager* manager = MakeManager(false);
    // This source is complete, with a clip of its own, and still must stay silent when the main
    // source is missing.
    manager->enemyDead_AudioSource = Make("Dead")->AddComponent<AudioSource>();
    manager->enemyDead_AudioSource->clip = AudioClip::Create("dead", 1);
    manager->enemyDead_AudioSource->playOnAwake = false;
    manager->playRandomSound = true;
    manager->randomSounds = {AudioClip::Create("wind", 2)};
    StepFrames(1);
    manager->PlayBgSound();
    manager->ResumeBgMusic();
    manager->AttackSound();
    manager->PlayButtonSound();
    manager->PlayEnemyDeadSound();
    // Two seconds go past the first second, after which the ambience would start, so an empty log
    // really shows that it was never scheduled.
    StepSeconds(2);
    EXPECT_TRUE(engine().Module<AudioLog>().Events().empty());
    EXPECT_FALSE(manager->IsInvoking("playRandomSounds"));
}

// The first sound comes about 1 second after the start, the next ones 12 seconds apart, at about
// 13 and 25. The steps add up to 0.9, 1.1 and 25.1 seconds, which gives 0, 1 and 3 plays.
TEST_F(AudioManagerTest, AmbienceRepeatsEveryTwelveSecondsEvenAfterMusicIsOff) {
    AudioManager* manager = MakeManager();
    manager->playRandomSound = true;
    manager->randomSounds = {AudioClip::Create("wind", 2), AudioClip::Create("crow", 2)};
    StepFrames(1);
    StepSeconds(0.9f);
    // The clip is picked at random, so only the sum of both counts is certain.
    EXPECT_EQ(Plays("wind") + Plays("crow"), 0);
    StepSeconds(0.2f);
    EXPECT_EQ(Plays("wind") + Plays("crow"), 1);
    manager->MusicOnPress();
    StepSeconds(24);
    EXPECT_EQ(Plays("wind") + Plays("crow"), 3);
}

TEST_F(AudioManagerTest, EmptyClipListsPlayNothing) {
    AudioManager* manager = MakeManager();
    StepFrames(1);
    manager->PlayMonsterSounds();
    manager->playRandomSounds();
    // With a single clip in the list the random pick is certain.
    manager->monsterSounds = {AudioClip::Create("growl", 1)};
    manager->PlayMonsterSounds();
    EXPECT_EQ(Plays("growl"), 1);
    EXPECT_EQ(engine().Module<AudioLog>().Events().size(), 2u);  // the music and the growl
}
