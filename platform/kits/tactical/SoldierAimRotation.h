#pragma once
// SoldierAimRotation: turns the soldier to face the enemy it is aware of, at turnSpeed
// degrees per second about the vertical axis. Meanwhile the soldier's nav agent walks
// without turning, so a soldier moving between covers keeps its face (and its gun)
// toward the fight.
#include "platform/core/Behaviour.h"

class NavAgent;
class SoldierTarget;

class SoldierAimRotation : public Behaviour {
    COMPONENT(SoldierAimRotation)
public:
    static void Describe(TypeBuilder<SoldierAimRotation>& t);

    float turnSpeed = 360;
    Ref<SoldierTarget> targetScript;  // found on the object when left empty

    void Awake() override;
    void OnDisable() override;
    void Update() override;

private:
    Ref<NavAgent> agent;
};
