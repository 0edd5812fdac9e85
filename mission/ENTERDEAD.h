#pragma once
// ENTERDEAD: the health of a drone that falls apart when it runs out: its effect shows,
// its first 5 bodies come loose (DroneBreakUp) and the drone object is destroyed 3 s
// (game time) later.
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"
#include "platform/physics/Rigidbody.h"

class ENTERDEAD : public Behaviour {
    COMPONENT(ENTERDEAD)
public:
    static void Describe(TypeBuilder<ENTERDEAD>& t);

    Ref<GameObject> drone;
    Ref<GameObject> particle;
    Ref<Rigidbody> rb;
    float health = 0;
    bool canfall = false;
    std::vector<Ref<Rigidbody>> body;
    int index = 0;

    static constexpr int kBodies = 5;
    static constexpr float kRemoveAfter = 3;

    void takedamage(float amount);
    void ondead();
};
