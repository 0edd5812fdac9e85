/*
 * Switches the phase stopwatch, totals its sums and names its phases.
 */
#include "platform/core/FramePhaseTimes.h"

#include <numeric>

void FramePhaseTimes::SetEnabled(bool value) {
    on = value;
    // Switching off keeps the sums, so they can still be read afterwards.
    if (on) Reset();
}

double FramePhaseTimes::TotalSeconds() const {
    return std::accumulate(seconds.begin(), seconds.end(), 0.0);
}

const char* FramePhaseTimes::Name(FramePhase phase) {
    // Indexed by FramePhase, so the names must follow the enum's order; Count itself yields "?".
    static constexpr std::array<const char*, kPhases> names = {
        "callbacks", "scene_load", "start",       "fixed_update",     "physics",      "input",
        "update",    "routines",   "late_update", "background_loads", "end_of_frame", "render"};
    const auto index = static_cast<size_t>(phase);
    return index < kPhases ? names[index] : "?";
}
