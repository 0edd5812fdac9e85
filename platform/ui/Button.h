#pragma once
// Button: runs its onClick calls when clicked while interactable and active.
#include "platform/core/EventList.h"
#include "platform/ui/Selectable.h"

class Button : public Selectable {
public:
    COMPONENT(Button)
public:
    static void Describe(TypeBuilder<Button>& t);

    EventList onClick;

    // Clicks the button as the pointer would: nothing unless it is interactable.
    void Press();
    void OnPointerClick() override { Press(); }
};
