#pragma once
// Waypoint: a path marker, visible in the editor views and invisible in play.
#include "platform/core/Behaviour.h"

class Waypoint : public Behaviour {
    COMPONENT(Waypoint)
protected:
    void Start() override;
};
