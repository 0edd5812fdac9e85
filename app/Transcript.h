#pragma once
// Transcript: what a script run saw, as JSON lines, each with the frame and game time.
// It watches the engine's log, analytics, ads, sounds, links, scene changes and quit,
// and writes what commands print.
#include <cstdint>
#include <functional>
#include <ostream>
#include <string>

#include <nlohmann/json.hpp>

class Engine;

class Transcript {
public:
    explicit Transcript(std::ostream& out) : out(out) {}
    ~Transcript();

    // Starts watching an engine (after boot).
    void Watch(Engine& engine);
    // Emits events that appeared since the last call (after each frame).
    void Collect();
    // Writes one event; `frame` and `time` are added.
    void Write(nlohmann::ordered_json event);
    int Frame() const;

private:
    std::ostream& out;
    Engine* engine = nullptr;
    int logSink = 0;
    size_t linksSeen = 0;
    // Events of all time already written, per service.
    uint64_t analyticsSeen = 0, adsSeen = 0, soundsSeen = 0;
    uint64_t lastScene = 0;  // the serial of the scene last reported
    bool quitSeen = false;
};
