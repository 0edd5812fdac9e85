#pragma once
// AudioMixer: plays what the engine's AudioLog records through an SDL audio device. A Play
// replaces what the source played; a one-shot layers over it; Stop, Pause and UnPause act
// on every voice of the source. Music (SoundBank's music kind) plays at the settings'
// music volume and only while "musicPref" is 1; everything else at the effects volume and
// only while "soundPref" is 1 (a switch turned off silences what already plays, too).
// Mixing runs on SDL's audio thread; voices change under the device lock.
#include <memory>
#include <string>
#include <vector>

#include <SDL.h>

#include "desktop/SoundBank.h"
#include "platform/media/AudioLog.h"

class Engine;

class AudioMixer {
public:
    AudioMixer() = default;
    ~AudioMixer();
    AudioMixer(const AudioMixer&) = delete;
    AudioMixer& operator=(const AudioMixer&) = delete;

    // Opens the default output; false with `error` when there is none (the game goes on
    // silent).
    bool Open(std::string& error);
    // Listens to the engine's audio log; Detach (or destroy the mixer) before the engine ends.
    void Attach(Engine& engine);
    void Detach();
    void SetVolumes(float music, float effects);
    // Once a frame: follows the saved switches.
    void Update();
    // What the log recorded (also usable without a device, for tests).
    void OnEvent(const AudioEvent& event);
    int VoiceCount() const;

private:
    struct Voice {
        std::shared_ptr<const std::vector<float>> samples;
        size_t position = 0;
        float volume = 1;
        bool loop = false;
        bool music = false;
        bool paused = false;
        bool oneShot = false;
        const void* source = nullptr;
    };
    static void Callback(void* self, Uint8* stream, int bytes);
    void Mix(float* out, int frames);
    template <class F>
    void Locked(F&& change);

    SoundBank bank;
    std::vector<Voice> voices;
    SDL_AudioDeviceID device = 0;
    bool audioStarted = false;
    float musicVolume = 0.7f, effectsVolume = 1.0f;
    bool musicOn = true, soundOn = true;
    Engine* engine = nullptr;
    int sinkId = 0;
};
