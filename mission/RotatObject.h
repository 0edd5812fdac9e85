#pragma once
// RotatObject: spins its object about its own axes by rotateAxes x 10 degrees every frame
// (per frame, not per second, so the spin follows the frame rate).
#include "platform/core/Behaviour.h"
#include "platform/math/Vector3.h"

class RotatObject : public Behaviour {
    COMPONENT(RotatObject)
public:
    Vector3 rotateAxes;

protected:
    void Update() override;
};
