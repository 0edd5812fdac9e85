#pragma once
// Toggle: an on/off switch. Setting isOn to a new value fires onValueChanged with the new
// state; a click flips it. In a ToggleGroup, turning one on turns the others off.
#include "platform/core/EventList.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Selectable.h"

class ToggleGroup;

class Toggle : public Selectable {
public:
    COMPONENT(Toggle)
public:
    static void Describe(TypeBuilder<Toggle>& t);

    void SetIsOn(bool value);
    WidgetProperty<Toggle, bool, &Toggle::SetIsOn> isOn{*this, true};
    EventList onValueChanged;  // receives the new state
    Ref<Graphic> graphic;      // the check mark, enabled while on

    // Changes the state without firing onValueChanged.
    void SetIsOnWithoutNotify(bool value);
    void SetGroup(Ref<ToggleGroup> newGroup);
    Ref<ToggleGroup> group() const { return toggleGroup; }

    void OnPointerClick() override;

protected:
    void OnDestroy() override;

private:
    void Apply(bool value, bool notify);

    Ref<ToggleGroup> toggleGroup;
};
