/*
 * Turns mouse and pad actions into named operations on the game's components, looked up afresh for
 * each call. A type, operation or component that isn't found makes the call do nothing, which lets
 * the same input code run in any scene.
 */
#include "desktop/GameActions.h"

#include <string>
#include <vector>

#include "app/NameResolver.h"
#include "platform/core/Component.h"
#include "platform/core/TypeInfo.h"
#include "platform/kits/fps/FpsPlayer.h"
#include "platform/ui/Slider.h"

namespace {

// The first active component of that type name, when the type has the operation.
Component* Target(const std::string& type, const std::string& operation) {
    const TypeInfo* info = TypeRegistry::Find(type);
    if (!info || !info->FindOperation(operation)) return nullptr;
    std::string error;
    return NameResolver::ComponentNamed(type, error);
}

void Call(const std::string& type, const std::string& operation, std::vector<Value> args = {}) {
    if (Component* target = Target(type, operation)) CallOperation(*target, operation, args);
}

bool PlayerZoomed() {
    for (const auto& player : Object::FindObjectsOfType<FpsPlayer>())
        if (player->isActiveAndEnabled() && player->zoomed) return true;
    return false;
}

// Gives null unless the field's first value is a Slider that can be used now, so the wheel has no
// effect otherwise.
Slider* ZoomSlider() {
    std::vector<Value> values;
    bool isList = false;
    std::string error;
    if (!TypeRegistry::Find("ZoomSliderManager") ||
        !NameResolver::FieldValues("ZoomSliderManager.sd", values, isList, error) || values.empty())
        return nullptr;
    const auto* ref = std::get_if<Ref<Object>>(&values.front());
    auto* slider = ref ? dynamic_cast<Slider*>(ref->Get()) : nullptr;
    return slider && slider->IsInteractable() ? slider : nullptr;
}

}  // namespace

void GameActions::HoldFire(bool held) {
    // Passes on changes only, so repeated calls with the same state don't repeat the operation.
    if (held == fireHeld) return;
    fireHeld = held;
    Call("JumpingScript", "AllowFire", {held});
}

void GameActions::ToggleZoom() {
    if (PlayerZoomed()) {
        Call("InputControl", "Zoom", {false});
        return;
    }
    Call("InputControl", "Zoom", {true});
    Call("ZoomSliderManager", "ZoomPressed");
}

void GameActions::Wheel(float notches) {
    Slider* slider = ZoomSlider();
    if (!slider || notches == 0) return;
    // On a range of 10 to 60 the step is 5, so one notch up lowers the value by 5.
    const float step = (slider->maxValue - slider->minValue) / 10;
    slider->value = slider->value - notches * step;
}

void GameActions::Reload() {
    Call("InputControl", "Reload", {true});
    // The next BeforeFrame counts 2 down to 1 and keeps the press; the one after reaches 0 and
    // ends it.
    reloadFrames = 2;
}

void GameActions::BeforeFrame() {
    // The press stays set through one whole frame, then lets go.
    if (reloadFrames > 0 && --reloadFrames == 0) Call("InputControl", "Reload", {false});
}
