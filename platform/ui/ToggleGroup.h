#pragma once
// ToggleGroup: keeps at most one of its toggles on. Without allowSwitchOff a click on the
// toggle that is on leaves it on.
#include <vector>

#include "platform/core/Behaviour.h"

class Toggle;

class ToggleGroup : public Behaviour {
public:
    COMPONENT(ToggleGroup)
public:
    bool allowSwitchOff = false;

    // Turns every other toggle of the group off (each fires its change event).
    void NotifyToggleOn(Toggle& toggle);
    void SetAllTogglesOff();
    bool AnyTogglesOn() const;
    const std::vector<Ref<Toggle>>& Toggles() const { return toggles; }

private:
    friend class Toggle;
    void Register(Toggle& toggle);
    void Unregister(Toggle& toggle);

    std::vector<Ref<Toggle>> toggles;
};
