#pragma once
// WebAudio: plays what the engine's AudioLog records through OpenAL, which the browser
// build runs on Web Audio. Each voice is an OpenAL source; a clip's samples (SoundBank,
// made in code) become one buffer the first time it plays. A Play replaces what the
// game's source played, a one-shot layers over it; Stop, Pause and UnPause act on every
// voice of the source. Music plays only while "musicPref" is 1 and everything else only
// while "soundPref" is 1; turning a switch off silences what already plays.
// Browsers start audio only after a user gesture: page.js resumes the context on the
// first touch, click or key, and the voices started before it are heard from then on.
#include <map>
#include <string>
#include <vector>

#include "desktop/SoundBank.h"
#include "platform/media/AudioLog.h"

class Engine;

class WebAudio {
public:
    WebAudio() = default;
    ~WebAudio();
    WebAudio(const WebAudio&) = delete;
    WebAudio& operator=(const WebAudio&) = delete;

    // False with `error` when the browser offers no audio (the game goes on silent).
    bool Open(std::string& error);
    void Attach(Engine& engine);
    void SetVolumes(float music, float effects);
    // Once a frame: follows the saved switches, frees voices that finished.
    void Update();
    int VoiceCount() const { return static_cast<int>(voices.size()); }

private:
    struct Voice {
        unsigned source = 0;
        const void* owner = nullptr;
        bool music = false;
        bool oneShot = false;
    };
    void OnEvent(const AudioEvent& event);
    unsigned BufferFor(const std::string& clip, bool loop);
    void StopWhere(bool (*match)(const Voice&, const void*), const void* owner);

    SoundBank bank;
    std::map<std::string, unsigned> buffers;
    std::vector<Voice> voices;
    void* device = nullptr;
    void* context = nullptr;
    float musicVolume = 0.7f, effectsVolume = 1.0f;
    bool musicOn = true, soundOn = true;
};
