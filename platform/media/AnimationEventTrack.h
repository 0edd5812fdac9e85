#pragma once
// AnimationEventTrack: the events of one clip or state, each a list of bound calls at a
// position in the clip. As play time moves from one position to another (either way, over
// loop cycles when the clip loops), every event whose position was crossed fires once, in
// the order they were crossed.
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "platform/core/EventList.h"

class AnimationEventTrack {
public:
    // Adds an event at `position` (seconds for an Animation clip, normalized for an Animator
    // state); the call names an operation bound on the target, with fixed arguments.
    template <class... Args>
    void Add(float position, Ref<Object> target, std::string operation, Args... args) {
        EventList calls;
        calls.AddCall(std::move(target), std::move(operation), args...);
        Insert(position, std::move(calls));
    }
    void AddListener(float position, std::function<void()> listener);

    // Fires the events crossed going from `from` to `to`. With `cycle` > 0 and `loop`, the
    // clip repeats every `cycle` units. `includeFrom` also fires events exactly at `from`
    // (the first step after play starts). `stillCurrent` is asked after each event; false
    // stops the walk (an event switched the clip).
    void FireCrossed(double from, double to, double cycle, bool loop, bool includeFrom,
                     const std::function<bool()>& stillCurrent) const;

    bool empty() const { return events.empty(); }
    size_t size() const { return events.size(); }

private:
    void Insert(float position, EventList calls);
    bool Fire(size_t index, const std::function<bool()>& stillCurrent) const;

    std::vector<std::pair<float, EventList>> events;  // sorted by position
};
