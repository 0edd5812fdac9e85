/*
 * Turns an engine's audio events into voices and mixes them into one stereo float stream. Events
 * come in through a sink on the AudioLog and add, pause or drop voices; SDL's audio thread then
 * pulls frames through Callback into Mix. Both sides share the voice list, volumes and on/off
 * switches, so the event side changes them under the device lock.
 */
#include "desktop/AudioMixer.h"

#include <algorithm>

#include "platform/core/Engine.h"
#include "platform/prefs/Prefs.h"
#include "state/Constants.h"

namespace {
constexpr size_t kMaxVoices = 32;
}

// The sink goes first so no event arrives during teardown, then the device closes, which ends the
// callbacks while the voices still exist.
AudioMixer::~AudioMixer() {
    Detach();
    if (device) SDL_CloseAudioDevice(device);
    if (audioStarted) SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

bool AudioMixer::Open(std::string& error) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        error = std::string("no audio: ") + SDL_GetError();
        return false;
    }
    // Set before the device is opened, so the destructor shuts the subsystem down even if that
    // open fails.
    audioStarted = true;
    SDL_AudioSpec want{};
    want.freq = SoundBank::kSampleRate;
    want.format = AUDIO_F32SYS;
    want.channels = 2;
    want.samples = 1024;
    want.callback = &AudioMixer::Callback;
    want.userdata = this;
    SDL_AudioSpec have{};
    // Allowing no changes makes SDL convert for the hardware, so Mix can rely on the requested
    // format.
    device = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
    if (!device) {
        error = std::string("no audio device: ") + SDL_GetError();
        return false;
    }
    // SDL opens devices paused; callbacks start here.
    SDL_PauseAudioDevice(device, 0);
    return true;
}

void AudioMixer::Attach(Engine& target) {
    engine = &target;
    sinkId = target.Module<AudioLog>().AddSink([this](const AudioEvent& e) { OnEvent(e); });
}

// The engine must still be alive here. Clearing both fields makes a second call do nothing.
void AudioMixer::Detach() {
    if (engine && sinkId) engine->Module<AudioLog>().RemoveSink(sinkId);
    engine = nullptr;
    sinkId = 0;
}

template <class F>
void AudioMixer::Locked(F&& change) {
    // Without a device there is no audio thread to hold off.
    if (device) SDL_LockAudioDevice(device);
    change();
    if (device) SDL_UnlockAudioDevice(device);
}

void AudioMixer::SetVolumes(float music, float effects) {
    // Only this thread writes them: reading without the lock is safe.
    if (music == musicVolume && effects == effectsVolume) return;
    Locked([&] {
        musicVolume = music;
        effectsVolume = effects;
    });
}

void AudioMixer::Update() {
    // The game's AudioManager writes the keys; without them everything is on.
    const bool music =
        !Prefs::HasKey(Constants::musicPref) || Prefs::GetInt(Constants::musicPref) == 1;
    const bool sound =
        !Prefs::HasKey(Constants::soundPref) || Prefs::GetInt(Constants::soundPref) == 1;
    if (music == musicOn && sound == soundOn) return;
    Locked([&] {
        musicOn = music;
        soundOn = sound;
    });
}

void AudioMixer::OnEvent(const AudioEvent& e) {
    const void* source = e.sourceRef.Get();
    if (e.kind == AudioEventKind::Stop || e.kind == AudioEventKind::Pause ||
        e.kind == AudioEventKind::UnPause) {
        Locked([&] {
            if (e.kind == AudioEventKind::Stop) {
                // Stop removes the source's one-shots along with its main clip.
                std::erase_if(voices, [&](const Voice& v) { return v.source == source; });
                return;
            }
            for (Voice& v : voices)
                if (v.source == source) v.paused = e.kind == AudioEventKind::Pause;
        });
        return;
    }
    if (e.mute || e.clip.empty()) return;
    // Refreshes the switches so a changed preference already applies to this clip.
    Update();
    const bool music = SoundBank::KindOf(e.clip, e.loop) == SoundKind::Music;
    if (music ? !musicOn : !soundOn) return;
    // The samples are fetched before locking, so the audio thread does not wait on the bank.
    Voice voice{bank.Get(e.clip, e.loop),          0,     e.volume, e.loop, music, false,
                e.kind == AudioEventKind::OneShot, source};
    Locked([&] {
        // A Play replaces the source's own clip; one-shots only layer.
        if (!voice.oneShot)
            std::erase_if(voices, [&](const Voice& v) { return v.source == source && !v.oneShot; });
        // At 32 voices the longest-held one, at the front, makes room for the new one.
        if (voices.size() >= kMaxVoices) voices.erase(voices.begin());
        voices.push_back(std::move(voice));
    });
}

int AudioMixer::VoiceCount() const {
    return static_cast<int>(voices.size());
}

void AudioMixer::Callback(void* self, Uint8* stream, int bytes) {
    // A stereo float frame is 8 bytes, so 8192 bytes make 1024 frames.
    static_cast<AudioMixer*>(self)->Mix(reinterpret_cast<float*>(stream),
                                        bytes / static_cast<int>(2 * sizeof(float)));
}

void AudioMixer::Mix(float* out, int frames) {
    // Voices are added onto the buffer, so it must start silent.
    std::fill(out, out + frames * 2, 0.0f);
    for (Voice& v : voices) {
        if (v.paused) continue;
        // A switched-off voice gets gain 0 but still advances, so it comes back further along and
        // not where it went quiet.
        const float gain =
            v.volume * (v.music ? (musicOn ? musicVolume : 0) : (soundOn ? effectsVolume : 0));
        const std::vector<float>& s = *v.samples;
        for (int i = 0; i < frames && !s.empty(); ++i) {
            if (v.position >= s.size()) {
                if (!v.loop) break;
                v.position = 0;
            }
            const float sample = s[v.position++] * gain;
            out[2 * i] += sample;
            out[2 * i + 1] += sample;
        }
    }
    // Paused voices with samples left stay; looping ones leave only through OnEvent.
    std::erase_if(voices,
                  [](const Voice& v) { return !v.loop && v.position >= v.samples->size(); });
    // Voices can sum past full scale: 0.8 + 0.7 is cut to 1.0.
    for (int i = 0; i < frames * 2; ++i) out[i] = std::clamp(out[i], -1.0f, 1.0f);
}
