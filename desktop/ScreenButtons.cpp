/*
 * Finds the buttons a press can reach and presses them at their centres through the event system.
 * Whether a button is reachable is worked out afresh on each query from a raycast, so nothing is
 * cached when dialogs open or close. Named builds on that test, and PressPause combines Named with
 * Click.
 */
#include "desktop/ScreenButtons.h"

#include "platform/core/GameObject.h"
#include "platform/kits/joystick/VirtualJoystick.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/Slider.h"
#include "platform/ui/UIEventSystem.h"

namespace {

Vector2 CentreOf(const Selectable& button) {
    const Rect rect = ScreenButtons::RectOf(button);
    return {rect.x + rect.width / 2, rect.y + rect.height / 2};
}

// Compares the handler of whatever the raycast hits, not the hit object itself, with the
// selectable. Only the centre is tested, so a button covered just at its edge still counts as on
// top.
bool OnTop(const Selectable& selectable) {
    UIEventSystem& events = UIEventSystem::Current();
    return UIEventSystem::HandlerFor(events.RaycastAt(CentreOf(selectable)).object) == &selectable;
}

}  // namespace

Rect ScreenButtons::RectOf(const Selectable& button) {
    return UIEventSystem::Current().ScreenRectOf(button);
}

bool ScreenButtons::IsReachable(const Selectable& button) {
    // The cheap tests come first, so the raycast runs only for candidates.
    if (!button.IsInteractable() || dynamic_cast<const Slider*>(&button) ||
        dynamic_cast<const VirtualJoystick*>(&button))
        return false;
    return OnTop(button);
}

std::vector<Selectable*> ScreenButtons::Reachable() {
    std::vector<Selectable*> out;
    for (const auto& button : Object::FindObjectsOfType<Selectable>())
        if (IsReachable(*button)) out.push_back(button.Get());
    return out;
}

Selectable* ScreenButtons::Named(std::string_view name) {
    for (const auto& button : Object::FindObjectsOfType<Selectable>())
        if (button->gameObject().name() == name && IsReachable(*button)) return button.Get();
    return nullptr;
}

void ScreenButtons::Click(const Selectable& button) {
    Hold(button, true);
    Hold(button, false);
}

void ScreenButtons::Hold(const Selectable& button, bool down) {
    UIEventSystem& events = UIEventSystem::Current();
    if (down) {
        events.PressAt(CentreOf(button));
    } else {
        events.ReleaseAt(CentreOf(button));
    }
}

bool ScreenButtons::PressPause() {
    // Resume comes first, so it wins if both can be reached.
    for (const char* name : {"Resume", "Pause"}) {
        if (Selectable* button = Named(name)) {
            Click(*button);
            return true;
        }
    }
    return false;
}

bool ScreenButtons::LookStickFree() {
    // Calls OnTop directly, because IsReachable turns every joystick away.
    for (const auto& stick : Object::FindObjectsOfType<VirtualJoystick>())
        if (stick->horizontalAxisName == "Mouse X" && stick->IsInteractable() && OnTop(*stick))
            return true;
    return false;
}
