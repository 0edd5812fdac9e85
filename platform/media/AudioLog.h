#pragma once
// AudioLog: what sounded. Every start, one-shot, stop and pause of an audio source is
// recorded with the clip, the source's object, the frame and the clocks, so tests and the
// headless transcript can see what played and a front end can synthesize it. Sinks see
// each entry as it is recorded.
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/BoundedList.h"
#include "platform/core/EngineModule.h"
#include "platform/core/Ref.h"

class AudioSource;

enum class AudioEventKind { Play, OneShot, Stop, Pause, UnPause };

struct AudioEvent {
    AudioEventKind kind = AudioEventKind::Play;
    std::string clip;    // clip name (empty for Stop/Pause of a source without a clip)
    std::string source;  // name of the source's object
    Ref<AudioSource> sourceRef;
    int frame = 0;
    double time = 0;          // game time
    double unscaledTime = 0;  // real time
    float volume = 1;         // effective: source volume x one-shot scale
    bool loop = false;
    bool mute = false;
};

// "play", "oneshot", "stop", "pause", "unpause".
const char* AudioEventKindName(AudioEventKind kind);

class AudioLog : public EngineModule {
public:
    using Sink = std::function<void(const AudioEvent&)>;

    void Record(AudioEvent event);
    // Kept entries, oldest first; at most the capacity (older ones are dropped).
    const std::vector<AudioEvent>& Events() const { return events.Items(); }
    const BoundedList<AudioEvent>& Recorded() const { return events; }
    // How many entries were recorded in all (kept or dropped).
    uint64_t TotalRecorded() const { return events.Total(); }
    void SetCapacity(size_t maxEvents) { events.SetCapacity(maxEvents); }
    void Clear() { events.Clear(); }
    int AddSink(Sink sink);
    void RemoveSink(int id);

    // Kept Play and OneShot entries of a clip.
    int CountPlays(std::string_view clipName) const;

private:
    BoundedList<AudioEvent> events{100'000};
    std::vector<std::pair<int, Sink>> sinks;
    int nextSinkId = 1;
};
