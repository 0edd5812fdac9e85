#pragma once
// FallingProp: a prop held in place (a hanging sign, a loose rock) that drops when shot:
// its rigid body stops being kinematic and falls with gravity.
#include "platform/core/Behaviour.h"

class Rigidbody;

class FallingProp : public Behaviour {
public:
    COMPONENT(FallingProp)
public:
    static void Describe(TypeBuilder<FallingProp>& t);

    Ref<Rigidbody> body;  // found on the object when empty
    bool fallen = false;

    // The prop damage entry (amount only): any damage lets it fall.
    void ApplyDamage(float amount);

protected:
    void Awake() override;
};
