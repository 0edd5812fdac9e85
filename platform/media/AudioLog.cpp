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
    ++total;
    for (const auto& [id, sink] : sinks) sink(event);
    if (capacity == 0) return;
    if (events.size() >= capacity) {
        // Drop the older half at once, so a long run does not shift the list per entry.
        events.erase(events.begin(), events.begin() + static_cast<long>(events.size() / 2 + 1));
    }
    events.push_back(std::move(event));
}

void AudioLog::SetCapacity(size_t maxEvents) {
    capacity = maxEvents;
    if (events.size() > capacity)
        events.erase(events.begin(), events.end() - static_cast<long>(capacity));
}

int AudioLog::AddSink(Sink sink) {
    sinks.emplace_back(nextSinkId, std::move(sink));
    return nextSinkId++;
}

void AudioLog::RemoveSink(int id) {
    std::erase_if(sinks, [id](const auto& entry) { return entry.first == id; });
}

int AudioLog::CountPlays(std::string_view clipName) const {
    return static_cast<int>(std::count_if(events.begin(), events.end(), [&](const AudioEvent& e) {
        return e.clip == clipName &&
               (e.kind == AudioEventKind::Play || e.kind == AudioEventKind::OneShot);
    }));
}
