/*
 * Runs a state machine over named states, transitions and parameters. Update first lets
 * TakeTransitions switch state if a transition's conditions hold, then Advance moves the
 * normalized time of whichever state is current and fires its events. Play, transitions and the
 * first enable all switch through Enter, which resets the time and raises the generation counter.
 * Advance hands the event track a check on that counter, so an event that switches state ends the
 * old state's walk.
 */
#include "platform/media/Animator.h"

#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"

namespace {
const char* TypeWord(AnimatorParameterType type) {
    switch (type) {
        case AnimatorParameterType::Float:
            return "Float";
        case AnimatorParameterType::Int:
            return "Int";
        case AnimatorParameterType::Bool:
            return "Bool";
        case AnimatorParameterType::Trigger:
            return "Trigger";
    }
    return "?";
}
}  // namespace

void Animator::Describe(TypeBuilder<Animator>& t) {
    t.Op("Play", &Animator::PlayByName);
    t.Op("SetTrigger", &Animator::SetTriggerByName);
    t.Op("SetBool", &Animator::SetBoolByName);
}

// A repeated name returns the existing state unchanged. A length that is zero, negative or not
// finite becomes 0, which Advance handles apart. States live in a deque, so current keeps pointing
// at the right one as more are added.
AnimatorState& Animator::AddState(std::string name, float length, bool loop) {
    if (AnimatorState* existing = FindState(name)) {
        Log::Warning("Animator: state '" + name + "' is already on " + LogName());
        return *existing;
    }
    AnimatorState& state = states.emplace_back();
    state.name = std::move(name);
    state.length = std::isfinite(length) && length > 0 ? length : 0;
    state.loop = loop;
    // An animator enabled without states had nothing to enter in OnEnable, so the first state
    // added afterwards is entered here.
    if (!current && isActiveAndEnabled()) Enter(state, 0);
    return state;
}

// List order is priority, as TakeTransitions takes the first match. Neither name is checked here;
// an unknown target shows up only when the transition is tried. The returned reference survives
// later additions to the deque.
AnimatorTransition& Animator::AddTransition(std::string from, std::string to) {
    AnimatorTransition& transition = transitions.emplace_back();
    transition.from = std::move(from);
    transition.to = std::move(to);
    return transition;
}

// Float and Int values live in number, Bool and Trigger values in flag. The first definition of a
// name wins, so names stay unique.
void Animator::AddParameter(std::string name, AnimatorParameterType type, float number, bool flag) {
    for (const Parameter& p : parameters) {
        if (p.name == name) {
            Log::Warning("Animator: parameter '" + name + "' is already on " + LogName());
            return;
        }
    }
    parameters.push_back({std::move(name), type, number, flag});
}

void Animator::AddBool(std::string name, bool initial) {
    AddParameter(std::move(name), AnimatorParameterType::Bool, 0, initial);
}
void Animator::AddFloat(std::string name, float initial) {
    AddParameter(std::move(name), AnimatorParameterType::Float, initial, false);
}
void Animator::AddInt(std::string name, int initial) {
    AddParameter(std::move(name), AnimatorParameterType::Int, static_cast<float>(initial), false);
}
void Animator::AddTrigger(std::string name) {
    AddParameter(std::move(name), AnimatorParameterType::Trigger, 0, false);
}

bool Animator::HasParameter(std::string_view name) const {
    for (const Parameter& p : parameters)
        if (p.name == name) return true;
    return false;
}

// An unknown name and a wrong type both give null after a warning that names the calling method;
// setters then do nothing and getters return false or 0. A const method can hand out a writable
// pointer here because parameters is mutable.
Animator::Parameter* Animator::FindParameter(std::string_view name, AnimatorParameterType type,
                                             const char* call) const {
    for (Parameter& p : parameters) {
        if (p.name != name) continue;
        if (p.type == type) return &p;
        Log::Warning(std::string("Animator.") + call + ": parameter '" + std::string(name) +
                     "' of " + LogName() + " is a " + TypeWord(p.type) + ", not a " +
                     TypeWord(type));
        return nullptr;
    }
    Log::Warning(std::string("Animator.") + call + ": parameter '" + std::string(name) +
                 "' does not exist on " + LogName());
    return nullptr;
}

void Animator::SetBool(std::string_view name, bool value) {
    if (Parameter* p = FindParameter(name, AnimatorParameterType::Bool, "SetBool")) p->flag = value;
}
bool Animator::GetBool(std::string_view name) const {
    const Parameter* p = FindParameter(name, AnimatorParameterType::Bool, "GetBool");
    return p && p->flag;
}
void Animator::SetFloat(std::string_view name, float value) {
    if (Parameter* p = FindParameter(name, AnimatorParameterType::Float, "SetFloat"))
        p->number = value;
}
float Animator::GetFloat(std::string_view name) const {
    const Parameter* p = FindParameter(name, AnimatorParameterType::Float, "GetFloat");
    return p ? p->number : 0;
}
void Animator::SetInteger(std::string_view name, int value) {
    if (Parameter* p = FindParameter(name, AnimatorParameterType::Int, "SetInteger"))
        p->number = static_cast<float>(value);
}
int Animator::GetInteger(std::string_view name) const {
    const Parameter* p = FindParameter(name, AnimatorParameterType::Int, "GetInteger");
    return p ? static_cast<int>(p->number) : 0;
}
// The flag stays up until a transition that tests it is taken or ResetTrigger clears it.
void Animator::SetTrigger(std::string_view name) {
    if (Parameter* p = FindParameter(name, AnimatorParameterType::Trigger, "SetTrigger"))
        p->flag = true;
}
void Animator::ResetTrigger(std::string_view name) {
    if (Parameter* p = FindParameter(name, AnimatorParameterType::Trigger, "ResetTrigger"))
        p->flag = false;
}

AnimatorState* Animator::FindState(std::string_view name) const {
    for (const AnimatorState& s : states)
        if (s.name == name) return const_cast<AnimatorState*>(&s);
    return nullptr;
}

AnimatorState* Animator::FindStateOrWarn(std::string_view name, const char* call) const {
    AnimatorState* found = FindState(name);
    if (!found)
        Log::Warning(std::string("Animator.") + call + ": state '" + std::string(name) +
                     "' could not be found on " + LogName());
    return found;
}

bool Animator::HasState(std::string_view name) const {
    return FindState(name) != nullptr;
}

const std::string& Animator::currentStateName() const {
    static const std::string none;
    return current ? current->name : none;
}

void Animator::Play(std::string_view stateName, float normalizedStart) {
    if (AnimatorState* state = FindStateOrWarn(stateName, "Play"))
        Enter(*state, std::isfinite(normalizedStart) ? normalizedStart : 0.0f);
}

// Entering the current state again restarts it, and the raised generation still ends any event
// walk in progress.
void Animator::Enter(AnimatorState& state, float normalizedStart) {
    current = &state;
    stateTime = normalizedStart;
    freshState = true;
    ++generation;
}

void Animator::OnEnable() {
    if (!current && !states.empty()) Enter(states.front(), 0);
}

// Conditions are joined by "and"; with none and no exit time the result is true, so such a
// transition is taken at the first Update that finds its source state current.
bool Animator::ConditionsHold(const AnimatorTransition& transition) const {
    // stateTime is not wrapped, so in a looping state an exit time of 0.5 keeps holding once
    // reached: at 1.2 it still passes.
    if (transition.hasExitTime && stateTime < transition.exitTime) return false;
    for (const AnimatorCondition& c : transition.conditions) {
        const Parameter* p = nullptr;
        for (const Parameter& each : parameters)
            if (each.name == c.parameter) p = &each;
        // An unknown parameter blocks the transition without a warning.
        if (!p) return false;
        const bool isFlag =
            p->type == AnimatorParameterType::Bool || p->type == AnimatorParameterType::Trigger;
        // Flags compare as 1 or 0, so Equals with threshold 1 holds for a Bool that is set.
        const float v = isFlag ? (p->flag ? 1.0f : 0.0f) : p->number;
        bool holds = false;
        switch (c.mode) {
            case AnimatorConditionMode::If:
                holds = v != 0;
                break;
            case AnimatorConditionMode::IfNot:
                holds = v == 0;
                break;
            case AnimatorConditionMode::Greater:
                holds = v > c.threshold;
                break;
            case AnimatorConditionMode::Less:
                holds = v < c.threshold;
                break;
            case AnimatorConditionMode::Equals:
                holds = v == c.threshold;
                break;
            case AnimatorConditionMode::NotEqual:
                holds = v != c.threshold;
                break;
        }
        if (!holds) return false;
    }
    return true;
}

void Animator::TakeTransitions() {
    for (const AnimatorTransition& t : transitions) {
        // A transition from any state skips its own target; otherwise a Bool that stays true would
        // restart that state every frame. One with a named source may lead back to itself.
        const bool fromHere = t.from.empty() ? t.to != current->name : t.from == current->name;
        if (!fromHere || !ConditionsHold(t)) continue;
        AnimatorState* target = FindStateOrWarn(t.to, "transition");
        if (!target) continue;
        // Triggers are consumed only once the target is known to exist, so a transition that
        // cannot be taken leaves them for a later one in the list.
        for (const AnimatorCondition& c : t.conditions)
            for (Parameter& p : parameters)
                if (p.name == c.parameter && p.type == AnimatorParameterType::Trigger)
                    p.flag = false;
        Enter(*target, 0);
        return;
    }
}

// Needs a current state, which Update checks first.
void Animator::Advance(float deltaTime) {
    AnimatorState& state = *current;
    // Seconds become a fraction of the state: 0.5 s at speed 1 in a 2 s state is 0.25. A zero
    // length cannot be divided by, so any non-zero delta jumps far past the end instead, while a
    // zero delta leaves the time as it is.
    const double step =
        state.length > 0 ? deltaTime * state.speed / state.length : (deltaTime != 0 ? 1e9 : 0);
    const double from = stateTime;
    double to = from + step;
    // A finished one-shot holds its last pose; running backwards stops at the start.
    if (!state.loop && to < 0) to = 0;
    const bool includeFrom = freshState;
    freshState = false;
    // Set before firing, so the start time of a Play called by an event is not overwritten.
    stateTime = to;
    const uint64_t entered = generation;
    // A one-shot's events all sit within its single run.
    const double lo = state.loop ? from : std::min(from, 1.0);
    // A one-shot's time runs on past 1, which lets later exit times be reached. Capping both ends
    // turns a step from 1.2 to 1.4 into 1 to 1, so events at the end do not fire again.
    const double hi = state.loop ? to : std::min(to, 1.0);
    state.events.FireCrossed(lo, hi, 1.0, state.loop, includeFrom,
                             [this, entered] { return generation == entered; });
}

void Animator::Update() {
    if (!current) return;
    // Transitions come first, so exit times are judged by the time reached last frame, and a state
    // entered now already advances by this frame's delta.
    TakeTransitions();
    const float dt = updateMode == AnimatorUpdateMode::UnscaledTime ? Time::unscaledDeltaTime()
                                                                    : Time::deltaTime();
    // The animator's speed multiplies with the state's own speed, applied in Advance.
    Advance(dt * speed);
}
