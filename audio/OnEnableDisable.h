#pragma once
// OnEnableDisable: runs the scene's calls when its object is shown and when it is hidden.
#include "platform/core/Behaviour.h"
#include "platform/core/EventList.h"

class OnEnableDisable : public Behaviour {
    COMPONENT(OnEnableDisable)
public:
    EventList onEnable;
    EventList onDisable;

protected:
    void OnEnable() override;
    void OnDisable() override;
};
