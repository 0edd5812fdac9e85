/*
 * Keeps a clip's events sorted by position and fires those lying between two play times. Insert
 * maintains the order that FireCrossed relies on. FireCrossed walks the list forwards or
 * backwards, once per loop cycle touched up to a cap, and quits as soon as Fire reports that the
 * caller's step is no longer current.
 */
#include "platform/media/AnimationEventTrack.h"

#include <algorithm>
#include <cmath>

namespace {
// A frame never replays more cycles than this (a huge step on a tiny looping clip).
constexpr double kMaxCyclesPerStep = 64;
}  // namespace

void AnimationEventTrack::AddListener(float position, std::function<void()> listener) {
    EventList calls;
    calls.AddListener(std::move(listener));
    Insert(position, std::move(calls));
}

void AnimationEventTrack::Insert(float position, EventList calls) {
    // upper_bound places an event after others at the same position, so ties fire in the order
    // added, or reversed when playing backwards.
    auto at = std::upper_bound(events.begin(), events.end(), position,
                               [](float p, const auto& event) { return p < event.first; });
    events.insert(at, {position, std::move(calls)});
}

bool AnimationEventTrack::Fire(size_t index, const std::function<bool()>& stillCurrent) const {
    events[index].second.Invoke();
    return !stillCurrent || stillCurrent();
}

void AnimationEventTrack::FireCrossed(double from, double to, double cycle, bool loop,
                                      bool includeFrom,
                                      const std::function<bool()>& stillCurrent) const {
    if (events.empty()) return;
    const bool cycles = loop && cycle > 0;
    if (to >= from) {
        double k = cycles ? std::floor(from / cycle) : 0;
        const double last = cycles ? std::min(std::floor(to / cycle), k + kMaxCyclesPerStep) : 0;
        for (; k <= last; ++k) {
            for (size_t i = 0; i < events.size(); ++i) {
                const double at = k * (cycles ? cycle : 0) + events[i].first;
                // The start is excluded and the end included, so consecutive steps do not fire a
                // shared boundary twice. With cycle 2, going from 1.5 to 4.5, an event at 1 is
                // tried at 1, 3 and 5 and fires at 3.
                const bool after = includeFrom ? at >= from : at > from;
                if (after && at <= to && !Fire(i, stillCurrent)) return;
            }
        }
    } else {
        // Going back from 0.5 to -0.5 with cycle 2, k runs 0, -1, so an event at 1.75 is met at
        // -0.25.
        double k = cycles ? std::floor(from / cycle) : 0;
        const double last = cycles ? std::max(std::floor(to / cycle), k - kMaxCyclesPerStep) : 0;
        for (; k >= last; --k) {
            for (size_t i = events.size(); i-- > 0;) {
                const double at = k * (cycles ? cycle : 0) + events[i].first;
                const bool before = includeFrom ? at <= from : at < from;
                if (before && at >= to && !Fire(i, stillCurrent)) return;
            }
        }
    }
}
