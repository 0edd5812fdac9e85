/*
 * Connects a component's hooks, routines and delayed calls to the current engine, which does the
 * scheduling. Enabling takes two paths: a change of the flag goes through SetEnabled, a change of
 * the object's activity through EngineEnable and EngineDisable.
 */
#include "platform/core/Behaviour.h"

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/InvokeScheduler.h"

Behaviour::EnabledFlag& Behaviour::EnabledFlag::operator=(bool newValue) {
    owner.SetEnabled(newValue);
    return *this;
}

Behaviour::~Behaviour() = default;

// Runs only when a type does not override the hook. An override must not call it, or the engine
// stops calling that override too.
void Behaviour::Update() {
    Engine::Current().DropFromPhase(*this, kSkipUpdate);
}
void Behaviour::LateUpdate() {
    Engine::Current().DropFromPhase(*this, kSkipLateUpdate);
}
void Behaviour::FixedUpdate() {
    Engine::Current().DropFromPhase(*this, kSkipFixedUpdate);
}

void Behaviour::SetEnabled(bool value) {
    // Assigning the same value again must not repeat OnEnable or OnDisable.
    if (enabled.value == value) return;
    enabled.value = value;
    // Before the component is attached only the flag is stored; EngineEnable reads it later.
    if (IsAlive() && Attached()) Engine::Current().OnBehaviourEnabledChanged(*this);
}

bool Behaviour::isActiveAndEnabled() const {
    return enabled && gameObject().activeInHierarchy();
}

void Behaviour::EngineAwake() {
    Engine::Current().Guard(*this, "Awake", [this] { Awake(); });
}

void Behaviour::EngineEnable() {
    if (enabled) Engine::Current().BehaviourBecameLive(*this);
}

void Behaviour::EngineDisable() {
    Engine::Current().BehaviourLeftLive(*this, true);
}

// OnDestroy goes first, so routines it starts are stopped as well.
void Behaviour::EngineDestroy() {
    Engine::Current().Guard(*this, "OnDestroy", [this] { OnDestroy(); });
    Engine::Current().StopRoutines(*this);
}

RoutineHandle Behaviour::StartRoutine(Routine routine) {
    return Engine::Current().StartRoutine(*this, std::move(routine));
}

void Behaviour::StopRoutine(RoutineHandle handle) {
    Engine::Current().StopRoutine(*this, handle);
}

void Behaviour::StopAllRoutines() {
    Engine::Current().StopRoutines(*this);
}

void Behaviour::Invoke(std::string_view operation, float delay) {
    // A period of 0 marks a call that runs once.
    InvokeRepeating(operation, delay, 0);
}

void Behaviour::InvokeRepeating(std::string_view operation, float delay, float period) {
    const OperationInfo* op = GetType().FindOperation(operation);
    // Only operations without arguments can be delayed; a wrong name is logged now, not when the
    // call is due.
    if (!op || op->arity != 0) {
        Log::Error("Trying to Invoke method: " + GetType().name + "." + std::string(operation) +
                   " couldn't be called.");
        return;
    }
    // The due time is absolute: a delay of 2 asked for at time 10 is due at 12.
    Engine::Current().Invokes().Add(*this, operation, Time::timeAsDouble() + delay, period);
}

void Behaviour::CancelInvoke() {
    Engine::Current().Invokes().Cancel(*this);
}

void Behaviour::CancelInvoke(std::string_view operation) {
    Engine::Current().Invokes().Cancel(*this, operation);
}

bool Behaviour::IsInvoking() const {
    return Engine::Current().Invokes().Pending(*this);
}

bool Behaviour::IsInvoking(std::string_view operation) const {
    return Engine::Current().Invokes().Pending(*this, operation);
}
