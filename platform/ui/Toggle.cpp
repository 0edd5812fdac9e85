/*
 * Runs an on/off switch whose state changes all end in Apply. Apply ignores writes of the current
 * value, asks the group whether switching off is allowed, then stores, updates the mark, informs
 * the group and lastly tells the listeners. Group membership is changed by SetGroup and ended in
 * OnDestroy.
 */
#include "platform/ui/Toggle.h"

#include "platform/core/Engine.h"
#include "platform/ui/ToggleGroup.h"

void Toggle::Describe(TypeBuilder<Toggle>& t) {
    t.Inherit<Selectable>();
    t.Op("SetIsOn", &Toggle::SetIsOn);
    t.Op("SetIsOnWithoutNotify", &Toggle::SetIsOnWithoutNotify);
}

void Toggle::SetIsOn(bool value) {
    Apply(value, true);
}

void Toggle::SetIsOnWithoutNotify(bool value) {
    Apply(value, false);
}

void Toggle::Apply(bool value, bool notify) {
    if (isOn.Get() == value) return;
    // A group that forbids switching off keeps its last toggle on.
    if (!value && toggleGroup && !toggleGroup->allowSwitchOff &&
        toggleGroup->isActiveAndEnabled() && isActiveAndEnabled()) {
        bool another = false;
        for (const auto& other : toggleGroup->Toggles())
            if (other.Get() != this && other && other->isOn) another = true;
        if (!another) return;
    }
    // Stored before the group is told: NotifyToggleOn switches the old toggle off, and that
    // toggle's own Apply agrees only if it finds another one on, namely this one.
    isOn.Store(value);
    if (Graphic* mark = graphic.Get()) mark->enabled = value;
    if (value && toggleGroup) toggleGroup->NotifyToggleOn(*this);
    if (notify)
        Engine::Current().Guard(*this, "onValueChanged",
                                [this, value] { onValueChanged.Invoke(Value(value)); });
}

void Toggle::SetGroup(Ref<ToggleGroup> newGroup) {
    if (toggleGroup == newGroup) return;
    if (ToggleGroup* old = toggleGroup.Get()) old->Unregister(*this);
    toggleGroup = newGroup;
    if (ToggleGroup* now = toggleGroup.Get()) {
        now->Register(*this);
        if (isOn) now->NotifyToggleOn(*this);
    }
}

void Toggle::OnPointerClick() {
    if (!IsInteractable()) return;
    SetIsOn(!isOn);
}

void Toggle::OnDestroy() {
    if (ToggleGroup* g = toggleGroup.Get()) g->Unregister(*this);
}
