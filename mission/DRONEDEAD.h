#pragma once
// DRONEDEAD: the health of a drone that breaks apart when it runs out: its effect shows,
// its first 16 parts come loose (DroneBreakUp) and the drone object is destroyed 5 s
// (game time) later.
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"
#include "platform/physics/Rigidbody.h"

class DRONEDEAD : public Behaviour {
    COMPONENT(DRONEDEAD)
public:
    static void Describe(TypeBuilder<DRONEDEAD>& t);

    float health = 10;
    Ref<GameObject> particlsystem;
    Ref<GameObject> drone;
    std::vector<Ref<Rigidbody>> parts;

    static constexpr int kParts = 16;
    static constexpr float kRemoveAfter = 5;

    void takedamage(float amount);
    void blast();
};
