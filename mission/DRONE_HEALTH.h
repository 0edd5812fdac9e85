#pragma once
// DRONE_HEALTH: a plain health pool; the object is destroyed once it runs out.
#include "platform/core/Behaviour.h"

class DRONE_HEALTH : public Behaviour {
    COMPONENT(DRONE_HEALTH)
public:
    static void Describe(TypeBuilder<DRONE_HEALTH>& t);

    float health = 50;

    void takedamage(float amount);
};
