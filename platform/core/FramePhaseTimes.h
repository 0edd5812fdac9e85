#pragma once
// FramePhaseTimes: wall-clock time spent in each phase of Engine::Frame, summed over
// frames, for benchmarks and profiling. Off by default: the frame loop then pays one
// predictable branch per phase and reads no clock.
#include <array>
#include <chrono>
#include <cstddef>
#include <cstdint>

// The phases of Engine::Frame, in frame order.
enum class FramePhase : uint8_t {
    Callbacks,        // time advances, service callbacks, the main-thread queue
    SceneLoad,        // a pending immediate load replaces the scene
    Start,            // Start of new behaviours
    FixedUpdate,      // FixedUpdate of every fixed step
    Physics,          // the physics step of every fixed step
    Input,            // input edges and UI pointer events
    Update,           // Update
    Routines,         // due invokes and routines
    LateUpdate,       // LateUpdate
    BackgroundLoads,  // background loads advance (a released one activates)
    EndOfFrame,       // deferred destroys, modules' end of frame, freeing the destroyed
    Render,           // the render callback
    Count
};

class FramePhaseTimes {
public:
    static constexpr size_t kPhases = static_cast<size_t>(FramePhase::Count);

    // Switches timing on or off; switching on clears the sums.
    void SetEnabled(bool value);
    bool enabled() const { return on; }
    double Seconds(FramePhase phase) const { return seconds[static_cast<size_t>(phase)]; }
    // The sum over every phase.
    double TotalSeconds() const;
    void Reset() { seconds.fill(0); }
    // A short lower-case name, for tables and benchmark counters.
    static const char* Name(FramePhase phase);

    // The frame loop's stopwatch: Begin as the frame starts, Lap as each phase ends.
    void Begin() {
        if (on) last = Clock::now();
    }
    void Lap(FramePhase phase) {
        if (!on) return;
        const Clock::time_point now = Clock::now();
        seconds[static_cast<size_t>(phase)] += std::chrono::duration<double>(now - last).count();
        last = now;
    }

private:
    using Clock = std::chrono::steady_clock;
    bool on = false;
    std::array<double, kPhases> seconds{};
    Clock::time_point last;
};
