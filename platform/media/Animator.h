#pragma once
// Animator: a state machine of named states, each with a length, a loop flag and events at
// normalized times, driven by named parameters (float, int, bool, trigger). Every frame
// (game time, or real time in UnscaledTime mode) it takes at most one transition whose
// conditions hold (consuming the triggers it tested), then advances the current state's
// normalized time, firing the events it crossed. The first state added is the default
// state, entered when the animator is first enabled; later enables keep the state.
//
// The scene builds the controller in code: AddState, AddBool/AddFloat/AddInt/AddTrigger,
// AddTransition(...).When(...). Unknown states and parameters are warned about, naming
// them and the object, and change nothing.
#include <deque>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/media/AnimationEventTrack.h"
#include "platform/media/AnimatorUpdateMode.h"

enum class AnimatorParameterType { Float, Int, Bool, Trigger };
enum class AnimatorConditionMode { If, IfNot, Greater, Less, Equals, NotEqual };

struct AnimatorCondition {
    std::string parameter;
    AnimatorConditionMode mode = AnimatorConditionMode::If;
    float threshold = 0;
};

struct AnimatorTransition {
    std::string from;  // empty: from any state
    std::string to;
    std::vector<AnimatorCondition> conditions;
    bool hasExitTime = false;
    float exitTime = 1;  // normalized time of the source state

    AnimatorTransition& When(std::string parameter,
                             AnimatorConditionMode mode = AnimatorConditionMode::If,
                             float threshold = 0) {
        conditions.push_back({std::move(parameter), mode, threshold});
        return *this;
    }
    AnimatorTransition& AfterExitTime(float normalized) {
        hasExitTime = true;
        exitTime = normalized;
        return *this;
    }
};

struct AnimatorState {
    std::string name;
    float length = 1;  // seconds at speed 1
    bool loop = false;
    float speed = 1;
    AnimationEventTrack events;  // positions are normalized times (0..1)
};

class Animator : public Behaviour {
public:
    COMPONENT(Animator)
public:
    static void Describe(TypeBuilder<Animator>& t);

    AnimatorUpdateMode updateMode = AnimatorUpdateMode::Normal;
    float speed = 1;

    // Controller set-up.
    AnimatorState& AddState(std::string name, float length = 1, bool loop = false);
    AnimatorTransition& AddTransition(std::string from, std::string to);
    void AddBool(std::string name, bool initial = false);
    void AddFloat(std::string name, float initial = 0);
    void AddInt(std::string name, int initial = 0);
    void AddTrigger(std::string name);
    // A bound call at a normalized time of a state; false (with a warning) for no such state.
    template <class... Args>
    bool AddStateEvent(std::string_view state, float normalizedTime, Ref<Object> target,
                       std::string operation, Args... args) {
        AnimatorState* s = FindStateOrWarn(state, "AddStateEvent");
        if (s) s->events.Add(normalizedTime, std::move(target), std::move(operation), args...);
        return s != nullptr;
    }

    // Parameters.
    bool HasParameter(std::string_view name) const;
    void SetBool(std::string_view name, bool value);
    bool GetBool(std::string_view name) const;
    void SetFloat(std::string_view name, float value);
    float GetFloat(std::string_view name) const;
    void SetInteger(std::string_view name, int value);
    int GetInteger(std::string_view name) const;
    void SetTrigger(std::string_view name);
    void ResetTrigger(std::string_view name);

    // States.
    void Play(std::string_view stateName, float normalizedTime = 0);
    // There is no blending: a cross-fade switches at once.
    void CrossFade(std::string_view stateName, float /*duration*/) { Play(stateName); }
    bool HasState(std::string_view name) const;
    // The current state's name; empty before any state was entered.
    const std::string& currentStateName() const;
    bool IsInState(std::string_view name) const { return current && current->name == name; }
    float currentStateLength() const { return current ? current->length : 0; }
    // Grows past 1 while a state keeps running (its whole part counts finished loops).
    float normalizedTime() const { return static_cast<float>(stateTime); }

    void Update() override;

protected:
    void OnEnable() override;

private:
    // Shapes the scene's event lists and scripts can call by name.
    void PlayByName(std::string stateName) { Play(stateName); }
    void SetTriggerByName(std::string name) { SetTrigger(name); }
    void SetBoolByName(std::string name, bool value) { SetBool(name, value); }

    struct Parameter {
        std::string name;
        AnimatorParameterType type;
        float number = 0;   // float and int values
        bool flag = false;  // bool and trigger values
    };
    Parameter* FindParameter(std::string_view name, AnimatorParameterType type,
                             const char* call) const;
    void AddParameter(std::string name, AnimatorParameterType type, float number, bool flag);
    AnimatorState* FindState(std::string_view name) const;
    AnimatorState* FindStateOrWarn(std::string_view name, const char* call) const;
    bool ConditionsHold(const AnimatorTransition& transition) const;
    void TakeTransitions();
    void Enter(AnimatorState& state, float normalizedTime);
    void Advance(float deltaTime);

    std::deque<AnimatorState> states;
    std::deque<AnimatorTransition> transitions;
    mutable std::vector<Parameter> parameters;
    AnimatorState* current = nullptr;
    double stateTime = 0;
    bool freshState = false;  // events at the entry time still due
    uint64_t generation = 0;  // bumped on every state entry
};
