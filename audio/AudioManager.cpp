/*
 * Plays music and effects through one main audio source, asking the saved switches before it
 * starts a sound. Start fills in missing switches, publishes the instance, finds the source and
 * brings the on/off graphics in line with what is saved. After that the play methods are called
 * from outside, and the press methods change a graphic and its saved switch together. Background
 * and attack music share the source's clip, so starting one replaces the other, while short
 * effects are layered over it as one-shots.
 */
#include "audio/AudioManager.h"

#include "platform/core/Random.h"
#include "platform/prefs/Prefs.h"
#include "state/Constants.h"

void AudioManager::Describe(TypeBuilder<AudioManager>& t) {
    // Others play through `instance` from their own Start, so it must be set first.
    t.Order(-100);
    t.Op("PlayBgSound", &AudioManager::PlayBgSound)
        .Op("ResumeBgMusic", &AudioManager::ResumeBgMusic)
        .Op("StopBgMusic", &AudioManager::StopBgMusic)
        .Op("AttackSound", &AudioManager::AttackSound)
        .Op("PlayButtonSound", &AudioManager::PlayButtonSound)
        .Op("PlayMonsterSounds", &AudioManager::PlayMonsterSounds)
        .Op("PlayRocketFireSounds", &AudioManager::PlayRocketFireSounds)
        .Op("PlayEnemyDeadSound", &AudioManager::PlayEnemyDeadSound)
        .Op("PlayCounterSound", &AudioManager::PlayCounterSound)
        .Op("playRandomSounds", &AudioManager::playRandomSounds)
        .Op("SoundOfPress", &AudioManager::SoundOfPress)
        .Op("SoundOnPress", &AudioManager::SoundOnPress)
        .Op("MusicOfPress", &AudioManager::MusicOfPress)
        .Op("MusicOnPress", &AudioManager::MusicOnPress);
    t.StaticField("instance", &instance)
        .Field("audioSource", &AudioManager::audioSource)
        .Field("playRandomSound", &AudioManager::playRandomSound)
        .Field("counterAudio", &AudioManager::counterAudio)
        .Field("enemyDead_AudioSource", &AudioManager::enemyDead_AudioSource)
        .Field("PlayerGasping_AudioSource", &AudioManager::PlayerGasping_AudioSource)
        .Field("soundOnButton", &AudioManager::soundOnButton)
        .Field("soundOffButton", &AudioManager::soundOffButton)
        .Field("musicOnButton", &AudioManager::musicOnButton)
        .Field("musicOffButton", &AudioManager::musicOffButton);
}

bool AudioManager::MusicOn() {
    return Prefs::GetInt(Constants::musicPref) == 1;
}

bool AudioManager::SoundOn() {
    return Prefs::GetInt(Constants::soundPref) == 1;
}

void AudioManager::Start() {
    // The sound key alone marks a first run: when it is absent both switches are written as on.
    // This has to come before the first reads of MusicOn and SoundOn below.
    if (!Prefs::HasKey(Constants::soundPref)) {
        Prefs::SetInt(Constants::soundPref, 1);
        Prefs::SetInt(Constants::musicPref, 1);
    }
    instance = this;
    // Must precede the CanPlayMusic calls, which answer false while audioSource is null and would
    // leave the scene silent.
    audioSource = GetComponent<AudioSource>();
    if (CanPlayMusic()) PlayBgSound();
    if (soundOnButton && soundOffButton) ShowSwitch(soundOnButton, soundOffButton, SoundOn());
    if (musicOnButton && musicOffButton) ShowSwitch(musicOnButton, musicOffButton, MusicOn());
    // Once started, the ambience repeats for the rest of the scene, music on or off.
    if (playRandomSound && CanPlayMusic()) InvokeRepeating("playRandomSounds", 1, 12);
}

void AudioManager::PlayBgSound() {
    if (CanPlayMusic()) PlayMusic(bgSound);
}

void AudioManager::ResumeBgMusic() {
    if (CanPlayMusic()) PlayMusic(bgSound);
}

void AudioManager::StopBgMusic() {
    audioSource->Stop();
}

void AudioManager::AttackSound() {
    if (CanPlayMusic()) PlayMusic(Attack_Sound);
}

void AudioManager::PlayButtonSound() {
    if (CanPlaySound()) audioSource->PlayOneShot(buttonSound);
}

void AudioManager::PlayOneShotSound(const AudioClipRef& ac) {
    if (CanPlaySound()) audioSource->PlayOneShot(ac);
}

void AudioManager::PlayMonsterSounds() {
    if (!CanPlaySound()) return;
    if (AudioClipRef clip = PickFrom(monsterSounds)) audioSource->PlayOneShot(clip);
}

void AudioManager::PlayRocketFireSounds() {
    if (CanPlaySound()) audioSource->PlayOneShot(playRocketFireSoun);
}

void AudioManager::PlayEnemyDeadSound() {
    // This sound has a source of its own and leaves the clip of the main one alone. CanPlaySound
    // tests only the main source, so enemyDead_AudioSource must be set in the scene; counterAudio
    // follows the same rule.
    if (CanPlaySound()) enemyDead_AudioSource->Play();
}

void AudioManager::PlayCounterSound() {
    if (CanPlaySound()) counterAudio->Play();
}

void AudioManager::playRandomSounds() {
    // No switch is read here; Start read it when it set up the repetition.
    if (AudioClipRef clip = PickFrom(randomSounds)) audioSource->PlayOneShot(clip);
}

// Turns effects on, despite the name: it shows the on graphic and saves 1. SoundOnPress does the
// reverse, and the music pair is named the same way.
void AudioManager::SoundOfPress() {
    ShowSwitch(soundOnButton, soundOffButton, true);
    Prefs::SetInt(Constants::soundPref, 1);
}

void AudioManager::SoundOnPress() {
    ShowSwitch(soundOnButton, soundOffButton, false);
    Prefs::SetInt(Constants::soundPref, 0);
}

void AudioManager::MusicOfPress() {
    ShowSwitch(musicOnButton, musicOffButton, true);
    Prefs::SetInt(Constants::musicPref, 1);
    // Comes after the switch is saved, because ResumeBgMusic reads it back and would stay silent
    // on the old 0.
    ResumeBgMusic();
}

void AudioManager::MusicOnPress() {
    ShowSwitch(musicOnButton, musicOffButton, false);
    Prefs::SetInt(Constants::musicPref, 0);
    audioSource->Stop();
}

void AudioManager::PlayMusic(const AudioClipRef& music) {
    audioSource->clip = music;
    audioSource->Play();
}

AudioClipRef AudioManager::PickFrom(const std::vector<AudioClipRef>& clips) {
    if (clips.empty()) return nullptr;
    // The upper bound has to be exclusive: with three clips the call is Range(0, 3) and the index
    // must be 0, 1 or 2. An empty list has no valid index, hence the return above.
    return clips[Random::Range(0, static_cast<int>(clips.size()))];
}

// Keeps exactly one graphic of the pair active. Both references must be set; Start checks them
// before calling, the press methods rely on it.
void AudioManager::ShowSwitch(const Ref<GameObject>& onObject, const Ref<GameObject>& offObject,
                              bool on) {
    onObject->SetActive(on);
    offObject->SetActive(!on);
}
