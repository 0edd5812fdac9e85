/*
 * Keeps a list of clip states and moves the enabled ones along each frame. Play enables one state
 * and disables the rest; Update hands each enabled state to Advance, which works out the new time,
 * stores it, then lets the state's event track fire what was crossed. Events may call back into
 * Play or Stop, so both raise a shared generation counter that Advance compares to learn whether
 * its step was overtaken.
 */
#include "platform/media/Animation.h"

#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/SceneError.h"
#include "platform/core/Time.h"

void Animation::Describe(TypeBuilder<Animation>& t) {
    // Play and Stop are overloaded, so the private wrappers with a single signature are bound
    // instead.
    t.Op("Play", &Animation::PlayDefault);
    t.Op("PlayClip", &Animation::PlayByName);
    t.Op("Stop", &Animation::StopAll);
}

// Adding a name again updates length and wrap mode in place and keeps its time, speed and events.
// fmax turns a negative or NaN length into 0. The deque does not move existing states when it
// grows, so returned references stay valid.
AnimationState& Animation::AddClip(std::string name, float length, WrapMode wrapMode) {
    if (AnimationState* existing = FindState(name)) {
        existing->length = std::fmax(length, 0.0f);
        existing->wrapMode = wrapMode;
        return *existing;
    }
    AnimationState& state = states.emplace_back();
    state.name = std::move(name);
    state.length = std::fmax(length, 0.0f);
    state.wrapMode = wrapMode;
    return state;
}

AnimationState* Animation::FindState(std::string_view name) {
    for (AnimationState& s : states)
        if (s.name == name) return &s;
    return nullptr;
}

AnimationState& Animation::operator[](std::string_view name) {
    if (AnimationState* found = FindState(name)) return *found;
    throw MissingReferenceError("The animation state '" + std::string(name) + "' is not on " +
                                LogName());
}

// A default name that is set but unknown gives null; there is no fall back to the first clip.
AnimationState* Animation::DefaultState() {
    if (!clip.empty()) return FindState(clip);
    return states.empty() ? nullptr : &states.front();
}

bool Animation::Play() {
    AnimationState* state = DefaultState();
    if (!state) {
        Log::Warning("Animation: " + LogName() + " has no default clip to play");
        return false;
    }
    return Play(state->name);
}

bool Animation::Play(std::string_view name) {
    AnimationState* state = FindState(name);
    if (!state) {
        Log::Warning("The animation state " + std::string(name) +
                     " could not be played because it couldn't be found (" + LogName() + ")");
        return false;
    }
    bool changed = !state->enabled;
    // Clips switched off here keep their time, so a later Play resumes them there, unlike Stop,
    // which rewinds.
    for (AnimationState& other : states) {
        if (&other == state || !other.enabled) continue;
        other.enabled = false;
        changed = true;
    }
    // Playing a clip that already plays does not rewind it.
    if (!state->enabled) {
        state->enabled = true;
        state->fresh = true;
    }
    // Left alone when nothing changed, so an event that plays its own running clip does not cut
    // short the step in progress.
    if (changed) ++generation;
    return true;
}

void Animation::Stop() {
    for (AnimationState& s : states) {
        s.enabled = false;
        s.time = 0;
    }
    ++generation;
}

void Animation::Stop(std::string_view name) {
    if (AnimationState* s = FindState(name)) {
        s->enabled = false;
        s->time = 0;
        ++generation;
    }
}

bool Animation::isPlaying() const {
    for (const AnimationState& s : states)
        if (s.enabled) return true;
    return false;
}

bool Animation::IsPlaying(std::string_view name) const {
    for (const AnimationState& s : states)
        if (s.name == name) return s.enabled;
    return false;
}

void Animation::OnEnable() {
    if (playAutomatically && !isPlaying() && DefaultState()) Play();
}

void Animation::Update() {
    const float dt = updateMode == AnimatorUpdateMode::UnscaledTime ? Time::unscaledDeltaTime()
                                                                    : Time::deltaTime();
    // By index: an event may add a clip.
    for (size_t i = 0; i < states.size(); ++i)
        if (states[i].enabled) Advance(states[i], dt);
}

void Animation::Advance(AnimationState& state, float deltaTime) {
    // time and length are public, so values set by scene code are brought into range before use.
    if (!std::isfinite(state.time)) state.time = 0;
    if (!std::isfinite(state.length) || state.length < 0) state.length = 0;
    const double length = state.length;
    const double from = Mathf::Clamp(state.time, 0.0f, state.length);
    double to = from + static_cast<double>(deltaTime) * state.speed;
    const bool includeFrom = state.fresh;
    // Cleared before firing, since an event that stops and replays this clip sets it again.
    state.fresh = false;
    bool finished = false;
    if (state.wrapMode != WrapMode::Loop || length <= 0) {
        // The sign of speed matters: a clip placed at its end with speed -1 must not count as
        // finished while deltaTime is 0.
        if (to >= length && state.speed > 0) {
            to = length;
            finished = state.wrapMode == WrapMode::Once;
        } else if (to <= 0 && state.speed < 0) {
            to = 0;
            finished = state.wrapMode == WrapMode::Once;
        }
    }
    // Stored before firing, so a rewind done by an event is not overwritten. Loops wrap both ways:
    // with length 2, 2.5 becomes 0.5 and -0.5 becomes 1.5. The event track gets the unwrapped
    // value, which shows it the loop boundary.
    state.time = static_cast<float>(state.wrapMode == WrapMode::Loop && length > 0
                                        ? to - std::floor(to / length) * length
                                        : to);
    const uint64_t played = generation;
    state.events.FireCrossed(from, to, length, state.wrapMode == WrapMode::Loop, includeFrom,
                             [this, played] { return generation == played; });
    if (generation != played) return;  // an event played or stopped a clip; it decides
    if (finished) {
        state.enabled = false;
        // Forward one-shots rewind, so the next Play starts over; backward ones rest at 0.
        state.time = 0;
    }
}
