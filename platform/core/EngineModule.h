#pragma once
// An engine module is one subsystem the engine owns (physics world, input, UI events,
// services). The frame loop calls each phase hook on every module in creation order.
class EngineModule {
public:
    virtual ~EngineModule() = default;
    // Frame step 2: deliver service callbacks that became due.
    virtual void DeliverCallbacks() {}
    // Frame step 4: one physics step, after FixedUpdate.
    virtual void PhysicsStep(float /*fixedDeltaTime*/) {}
    // Frame step 5a: derive this frame's input edges.
    virtual void InputStep() {}
    // Frame step 5b: dispatch user-interface pointer events.
    virtual void PointerStep() {}
    // Frame step 7: after deferred destroys.
    virtual void EndOfFrame() {}
    // A scene was built and woken, replacing the one before.
    virtual void SceneLoaded() {}
};
