#pragma once
// AudioManager: the scene's background music and shared sound effects under the two saved
// switches, "musicPref" (music, attack music, ambient sounds) and "soundPref" (every
// effect); 1 is on, anything else off. Each scene that plays audio carries one; the one
// that started last is `instance`. The switches are read at every play, so a change in
// one scene applies to the next sound everywhere. Turning music off stops it at once;
// turning effects off only keeps later effects from starting.
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"
#include "platform/media/AudioClip.h"
#include "platform/media/AudioSource.h"

class AudioManager : public Behaviour {
    COMPONENT(AudioManager)
public:
    static void Describe(TypeBuilder<AudioManager>& t);

    static inline Ref<AudioManager> instance;

    Ref<AudioSource> audioSource;
    AudioClipRef bgSound;
    AudioClipRef Attack_Sound;
    AudioClipRef buttonSound;
    AudioClipRef levelCompleteSound;
    AudioClipRef LevelFailSound;
    AudioClipRef HeadShot_Sound;
    AudioClipRef playRocketFireSoun;
    std::vector<AudioClipRef> monsterSounds;
    bool playRandomSound = false;
    std::vector<AudioClipRef> randomSounds;
    Ref<AudioSource> counterAudio;
    Ref<AudioSource> enemyDead_AudioSource;
    Ref<AudioSource> PlayerGasping_AudioSource;
    Ref<GameObject> soundOnButton;
    Ref<GameObject> soundOffButton;
    Ref<GameObject> musicOnButton;
    Ref<GameObject> musicOffButton;

    static bool MusicOn();
    static bool SoundOn();

    void PlayBgSound();
    void ResumeBgMusic();
    void StopBgMusic();
    void AttackSound();
    void PlayButtonSound();
    void PlayOneShotSound(const AudioClipRef& ac);
    void PlayMonsterSounds();
    void PlayRocketFireSounds();
    void PlayEnemyDeadSound();
    void PlayCounterSound();
    void playRandomSounds();
    void SoundOfPress();
    void SoundOnPress();
    void MusicOfPress();
    void MusicOnPress();

protected:
    void Start() override;

private:
    bool CanPlayMusic() const { return audioSource && MusicOn(); }
    bool CanPlaySound() const { return audioSource && SoundOn(); }
    void PlayMusic(const AudioClipRef& music);
    // One clip of the list at random, or null for an empty list.
    static AudioClipRef PickFrom(const std::vector<AudioClipRef>& clips);
    static void ShowSwitch(const Ref<GameObject>& onObject, const Ref<GameObject>& offObject,
                           bool on);
};
