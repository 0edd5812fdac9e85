#pragma once
// bullet_speed: drives a thrown body forward: every frame a force of 30 along the world's
// forward axis, with gravity on.
#include "platform/core/Behaviour.h"

class Rigidbody;

class bullet_speed : public Behaviour {
    COMPONENT(bullet_speed)
public:
    static void Describe(TypeBuilder<bullet_speed>& t);
    static constexpr float kForce = 30;

    Ref<Rigidbody> rb;

protected:
    void Update() override;
};
