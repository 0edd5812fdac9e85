#pragma once
// FpsLook: the look component a weapon kicks when it fires. A game's mouse or touch look
// derives from it and turns the kick (degrees) into its own recoil.
#include "platform/core/Behaviour.h"

class FpsLook : public Behaviour {
public:
    COMPONENT(FpsLook)
public:
    // Recoil of one shot: `up` degrees of pitch, `side` degrees of yaw.
    virtual void Kick(float up, float side) = 0;
};
