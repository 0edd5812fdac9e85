#pragma once
// SoldierBehaviour: one way a soldier spends its time (holding a formation slot, fighting
// from cover). The base AI enables the behaviours whose behaveLevel matches what the
// soldier is doing (idle while unaware, combat once aware) and disables the others;
// EndBehaviour stops one for good when the soldier dies.
#include "platform/core/Behaviour.h"

class NavAgent;
class SoldierBaseAI;

class SoldierBehaviour : public Behaviour {
    COMPONENT(SoldierBehaviour)
public:
    static constexpr int kIdleLevel = 0;
    static constexpr int kCombatLevel = 2;

    static void Describe(TypeBuilder<SoldierBehaviour>& t);

    int behaveLevel = kIdleLevel;

    // Stops the behaviour for good: it lets go of what it holds and stays disabled.
    virtual void EndBehaviour();
    bool HasEnded() const { return ended; }

    void Awake() override;

protected:
    Ref<SoldierBaseAI> ai;
    Ref<NavAgent> agent;

private:
    bool ended = false;
};
