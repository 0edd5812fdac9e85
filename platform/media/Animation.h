#pragma once
// Animation: the simple clip player. Each clip has a state (speed, time, wrap mode) that
// scene code reads and sets by name (`anim["DialogueAnim"].speed = -1`). Playing a clip
// stops the others; while a state plays, its time moves by deltaTime x speed (real time in
// UnscaledTime mode) and every event it crosses fires once, either way. A Once clip stops
// at its end (time back to 0) or, played backwards, at its start; a Loop clip wraps; a
// ClampForever clip holds its end and keeps playing.
//
// To play a clip backwards from its end: `state.speed = -1; state.time = state.length;`
// then Play.
#include <deque>
#include <string>
#include <string_view>

#include "platform/core/Behaviour.h"
#include "platform/media/AnimationEventTrack.h"
#include "platform/media/AnimatorUpdateMode.h"

enum class WrapMode { Once, Loop, ClampForever };

class AnimationState {
public:
    std::string name;
    float length = 1;  // seconds
    float speed = 1;
    float time = 0;  // seconds into the clip
    WrapMode wrapMode = WrapMode::Once;
    bool enabled = false;  // playing

    float normalizedTime() const { return length > 0 ? time / length : 0; }
    void SetNormalizedTime(float t) { time = t * length; }

    // A bound call at `atTime` seconds into the clip.
    template <class... Args>
    void AddEvent(float atTime, Ref<Object> target, std::string operation, Args... args) {
        events.Add(atTime, std::move(target), std::move(operation), args...);
    }
    const AnimationEventTrack& Events() const { return events; }

private:
    friend class Animation;
    AnimationEventTrack events;
    bool fresh = false;  // events at the start time are still due
};

class Animation : public Behaviour {
public:
    COMPONENT(Animation)
public:
    static void Describe(TypeBuilder<Animation>& t);

    std::string clip;               // the default clip; empty: the first one added
    bool playAutomatically = true;  // plays the default clip when enabled
    AnimatorUpdateMode updateMode = AnimatorUpdateMode::Normal;

    AnimationState& AddClip(std::string name, float length, WrapMode wrapMode = WrapMode::Once);
    // The state of a clip; raises MissingReferenceError naming the clip and the object
    // when there is none.
    AnimationState& operator[](std::string_view name);
    AnimationState* FindState(std::string_view name);
    int GetClipCount() const { return static_cast<int>(states.size()); }

    // Plays the default clip / the named one; false (with a warning) when there is none.
    bool Play();
    bool Play(std::string_view name);
    void Stop();
    void Stop(std::string_view name);
    bool isPlaying() const;
    bool IsPlaying(std::string_view name) const;

    void Update() override;

protected:
    void OnEnable() override;

private:
    void PlayByName(std::string name) { Play(name); }
    void PlayDefault() { Play(); }
    void StopAll() { Stop(); }
    AnimationState* DefaultState();
    void Advance(AnimationState& state, float deltaTime);

    std::deque<AnimationState> states;
    uint64_t generation = 0;  // bumped by Play and Stop
};
