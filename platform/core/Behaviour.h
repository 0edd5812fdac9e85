#pragma once
// Behaviour: a component with hooks the engine calls.
//
// Order of calls (see docs/architecture.md): when its object becomes active in the
// hierarchy, Awake (once) then OnEnable if enabled; Start once, in the first frame after
// it became enabled, before its first Update; then every frame Update and LateUpdate
// and every fixed step FixedUpdate; OnDisable when disabled or its object deactivated
// (its routines and invokes stop); OnDestroy when destroyed.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Routine.h"

class Collider;
class Collision;

class Behaviour : public Component {
    friend class Engine;
    friend class FrameLists;
    friend class RoutineScheduler;

public:
    COMPONENT(Behaviour)
public:
    // Assignable flag: `enabled = false` runs OnDisable, `enabled = true` OnEnable.
    class EnabledFlag {
    public:
        explicit EnabledFlag(Behaviour& owner) : owner(owner) {}
        EnabledFlag& operator=(bool value);
        operator bool() const { return value; }

    private:
        friend class Behaviour;
        Behaviour& owner;
        bool value = true;
    };
    EnabledFlag enabled{*this};

    Behaviour() = default;
    ~Behaviour() override;

    bool isActiveAndEnabled() const;

    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    // The base hooks tell the engine this type does not use the phase, so it stops
    // calling them.
    virtual void Update();
    virtual void LateUpdate();
    virtual void FixedUpdate();
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnTriggerEnter(Collider& /*other*/) {}
    virtual void OnCollisionEnter(Collision& /*collision*/) {}
    virtual void OnApplicationQuit() {}

    // Starts a timed sequence; it runs at once up to its first wait.
    RoutineHandle StartRoutine(Routine routine);
    void StopRoutine(RoutineHandle handle);
    void StopAllRoutines();

    // Calls the named operation after `delay` seconds of game time.
    void Invoke(std::string_view operation, float delay);
    // Calls it after `delay`, then every `period` seconds of game time.
    void InvokeRepeating(std::string_view operation, float delay, float period);
    // Cancels every pending invoke, or those of one operation.
    void CancelInvoke();
    void CancelInvoke(std::string_view operation);
    bool IsInvoking() const;
    bool IsInvoking(std::string_view operation) const;

    bool HasStarted() const { return started; }

protected:
    void EngineAwake() override;
    void EngineEnable() override;
    void EngineDisable() override;
    void EngineDestroy() override;

private:
    static constexpr uint8_t kSkipUpdate = 1, kSkipLateUpdate = 2, kSkipFixedUpdate = 4;
    void SetEnabled(bool value);

    std::vector<RoutineHandle> routineIds;  // routines in flight, for StopAllRoutines
    uint8_t skipPhases = 0;
    bool started = false;
    bool live = false;  // enabled and active in hierarchy, as the engine last saw it
};
