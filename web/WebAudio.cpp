/*
 * Turns audio events into OpenAL sources, one per voice, and keeps the list of voices in step with
 * them. Open has to succeed before events have an effect; Attach then routes the engine's events
 * to OnEvent, which stops, pauses or starts voices by their owner. Update applies the saved
 * switches and frees finished voices, both once a frame and before each new voice. Sample buffers
 * are kept until destruction.
 */
#include "web/WebAudio.h"

#include <AL/al.h>
#include <AL/alc.h>

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "platform/core/Engine.h"
#include "platform/prefs/Prefs.h"
#include "state/Constants.h"

namespace {

constexpr size_t kMaxVoices = 24;

}  // namespace

WebAudio::~WebAudio() {
    // Sources go first because OpenAL refuses to delete a buffer still attached to one, and both
    // need the context that is destroyed after them.
    for (const Voice& v : voices) alDeleteSources(1, &v.source);
    for (const auto& [clip, buffer] : buffers) alDeleteBuffers(1, &buffer);
    if (context) {
        alcMakeContextCurrent(nullptr);
        alcDestroyContext(static_cast<ALCcontext*>(context));
    }
    if (device) alcCloseDevice(static_cast<ALCdevice*>(device));
}

bool WebAudio::Open(std::string& error) {
    ALCdevice* opened = alcOpenDevice(nullptr);
    if (!opened) {
        error = "no audio output in this browser";
        return false;
    }
    // Stored before the context is made, so the destructor closes the device even if the next step
    // fails.
    device = opened;
    ALCcontext* made = alcCreateContext(opened, nullptr);
    if (!made || !alcMakeContextCurrent(made)) {
        error = "the browser's audio could not be started";
        return false;
    }
    context = made;
    return true;
}

void WebAudio::Attach(Engine& engine) {
    // The sink holds `this`, so this object must outlive the last event the engine records.
    engine.Module<AudioLog>().AddSink([this](const AudioEvent& e) { OnEvent(e); });
}

void WebAudio::SetVolumes(float music, float effects) {
    // Gain is set when a voice starts, so new volumes do not reach voices already playing.
    musicVolume = music;
    effectsVolume = effects;
}

unsigned WebAudio::BufferFor(const std::string& clip, bool loop) {
    // The bank is asked for looped and plain samples separately, so "x" and "x#loop" are two
    // buffers.
    const std::string key = clip + (loop ? "#loop" : "");
    if (auto found = buffers.find(key); found != buffers.end()) return found->second;
    const auto samples = bank.Get(clip, loop);
    std::vector<int16_t> pcm(samples->size());
    std::transform(samples->begin(), samples->end(), pcm.begin(), [](float s) {
        // Clamping before scaling keeps the result within int16_t: 1.5 becomes 32767 and -1.0
        // becomes -32767.
        return static_cast<int16_t>(std::lround(std::clamp(s, -1.0f, 1.0f) * 32767));
    });
    ALuint buffer = 0;
    alGenBuffers(1, &buffer);
    alBufferData(buffer, AL_FORMAT_MONO16, pcm.data(), static_cast<ALsizei>(pcm.size() * 2),
                 SoundBank::kSampleRate);
    buffers[key] = buffer;
    return buffer;
}

void WebAudio::StopWhere(bool (*match)(const Voice&, const void*), const void* owner) {
    std::erase_if(voices, [&](const Voice& v) {
        if (!match(v, owner)) return false;
        alSourceStop(v.source);
        alDeleteSources(1, &v.source);
        return true;
    });
}

void WebAudio::OnEvent(const AudioEvent& e) {
    if (!context) return;
    // Serves only as an identity to compare with Voice::owner and is not dereferenced.
    const void* owner = e.sourceRef.Get();
    if (e.kind == AudioEventKind::Stop) {
        StopWhere([](const Voice& v, const void* o) { return v.owner == o; }, owner);
        return;
    }
    if (e.kind == AudioEventKind::Pause || e.kind == AudioEventKind::UnPause) {
        for (const Voice& v : voices) {
            if (v.owner != owner) continue;
            if (e.kind == AudioEventKind::Pause) {
                alSourcePause(v.source);
            } else {
                alSourcePlay(v.source);
            }
        }
        return;
    }
    if (e.mute || e.clip.empty()) return;
    // Refreshes the switches read below and drops finished voices, so they do not count towards
    // kMaxVoices.
    Update();
    const bool music = SoundBank::KindOf(e.clip, e.loop) == SoundKind::Music;
    if (music ? !musicOn : !soundOn) return;
    const bool oneShot = e.kind == AudioEventKind::OneShot;
    // A Play replaces the source's own clip; one-shots only layer.
    if (!oneShot)
        StopWhere([](const Voice& v, const void* o) { return v.owner == o && !v.oneShot; }, owner);
    // New voices are appended, so the front is the oldest; with 24 held, the next start cuts that
    // one off.
    if (voices.size() >= kMaxVoices) {
        alSourceStop(voices.front().source);
        alDeleteSources(1, &voices.front().source);
        voices.erase(voices.begin());
    }
    Voice voice{0, owner, music, oneShot};
    alGenSources(1, &voice.source);
    alSourcei(voice.source, AL_BUFFER, static_cast<ALint>(BufferFor(e.clip, e.loop)));
    alSourcei(voice.source, AL_LOOPING, e.loop ? AL_TRUE : AL_FALSE);
    // A music clip at volume 0.5 with musicVolume 0.7 plays at gain 0.35.
    alSourcef(voice.source, AL_GAIN, e.volume * (music ? musicVolume : effectsVolume));
    alSourcePlay(voice.source);
    voices.push_back(voice);
}

void WebAudio::Update() {
    // The game's AudioManager writes the keys; without them everything is on.
    const bool music =
        !Prefs::HasKey(Constants::musicPref) || Prefs::GetInt(Constants::musicPref) == 1;
    const bool sound =
        !Prefs::HasKey(Constants::soundPref) || Prefs::GetInt(Constants::soundPref) == 1;
    // Compares with the switch from the previous call, so the members may be updated only after
    // both checks.
    if (!music && musicOn) StopWhere([](const Voice& v, const void*) { return v.music; }, nullptr);
    if (!sound && soundOn) StopWhere([](const Voice& v, const void*) { return !v.music; }, nullptr);
    musicOn = music;
    soundOn = sound;
    // Paused voices report AL_PAUSED and stay, ready for UnPause.
    StopWhere(
        [](const Voice& v, const void*) {
            ALint state = AL_STOPPED;
            alGetSourcei(v.source, AL_SOURCE_STATE, &state);
            return state == AL_STOPPED;
        },
        nullptr);
}
