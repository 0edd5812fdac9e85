#pragma once
// MOTORS: spins a drone's first four rotor fans about their own forward axes by `speed`
// degrees every frame (per frame, not per second). Fans the scene did not supply are
// skipped.
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"

class MOTORS : public Behaviour {
    COMPONENT(MOTORS)
public:
    static void Describe(TypeBuilder<MOTORS>& t);

    std::vector<Ref<GameObject>> fans;
    float speed = 100;

    static constexpr int kFans = 4;

protected:
    void Update() override;
};
