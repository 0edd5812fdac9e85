/*
 * Hands each audio event to the registered sinks, then keeps it in a bounded list that CountPlays
 * searches.
 */
#include "platform/media/AudioLog.h"

#include <algorithm>

const char* AudioEventKindName(AudioEventKind kind) {
    switch (kind) {
        case AudioEventKind::Play:
            return "play";
        case AudioEventKind::OneShot:
            return "oneshot";
        case AudioEventKind::Stop:
            return "stop";
        case AudioEventKind::Pause:
            return "pause";
        case AudioEventKind::UnPause:
            return "unpause";
    }
    return "?";
}

void AudioLog::Record(AudioEvent event) {
    // Sinks run first because the event is moved into the list afterwards; a sink that reads
    // Events() does not find this entry there yet.
    for (const auto& [id, sink] : sinks) sink(event);
    events.Push(std::move(event));
}

int AudioLog::AddSink(Sink sink) {
    sinks.emplace_back(nextSinkId, std::move(sink));
    // Ids count up and are not reused, so an old id cannot remove a newer sink.
    return nextSinkId++;
}

void AudioLog::RemoveSink(int id) {
    std::erase_if(sinks, [id](const auto& entry) { return entry.first == id; });
}

// Entries already dropped from the bounded list are not counted.
int AudioLog::CountPlays(std::string_view clipName) const {
    return static_cast<int>(
        std::count_if(Events().begin(), Events().end(), [&](const AudioEvent& e) {
            return e.clip == clipName &&
                   (e.kind == AudioEventKind::Play || e.kind == AudioEventKind::OneShot);
        }));
}
