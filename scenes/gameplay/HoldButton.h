#pragma once
// HoldButton: a HUD button that acts while it is held, as the fire button does: pressing
// it runs onPress, letting go runs onRelease (then, as for any button, the click's
// onClick). A button that is not interactable takes no press.
#include "platform/core/EventList.h"
#include "platform/ui/Button.h"

class HoldButton : public Button {
    COMPONENT(HoldButton)
public:
    static void Describe(TypeBuilder<HoldButton>& t);

    EventList onPress, onRelease;

    bool IsHeld() const { return down; }

    void OnPointerDown(Vector2 screenPoint, const Rect& rect) override;
    void OnPointerUp() override;

protected:
    // Hiding the button lets go of it, so a hidden fire button never keeps firing.
    void OnDisable() override;

private:
    void Release();
    bool down = false;
};
