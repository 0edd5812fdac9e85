/*
 * Holds the member list of a set of toggles and switches the others off when one goes on. Each
 * switch-off goes through the toggle's own setter, which reads allowSwitchOff and Toggles() back
 * from here.
 */
#include "platform/ui/ToggleGroup.h"

#include <algorithm>

#include "platform/ui/Toggle.h"

void ToggleGroup::Register(Toggle& toggle) {
    for (const auto& t : toggles)
        if (t.Get() == &toggle) return;
    toggles.emplace_back(&toggle);
}

void ToggleGroup::Unregister(Toggle& toggle) {
    std::erase_if(toggles, [&](const Ref<Toggle>& t) { return !t || t.Get() == &toggle; });
}

void ToggleGroup::NotifyToggleOn(Toggle& toggle) {
    // Copy: a change handler may move toggles between groups.
    const std::vector<Ref<Toggle>> members = toggles;
    for (const auto& other : members)
        if (Toggle* t = other.Get(); t && t != &toggle && t->isOn) t->isOn = false;
}

void ToggleGroup::SetAllTogglesOff() {
    // Lifted for the loop, since otherwise an active group's last lit toggle would refuse to go
    // off; the former setting returns afterwards.
    const bool keep = allowSwitchOff;
    allowSwitchOff = true;
    const std::vector<Ref<Toggle>> members = toggles;
    for (const auto& other : members)
        if (Toggle* t = other.Get()) t->isOn = false;
    allowSwitchOff = keep;
}

bool ToggleGroup::AnyTogglesOn() const {
    return std::any_of(toggles.begin(), toggles.end(),
                       [](const Ref<Toggle>& t) { return t && t->isOn; });
}
