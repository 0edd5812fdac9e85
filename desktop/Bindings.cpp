/*
 * Looks an input up by name in the running engine's input map at each call, so a map set later
 * counts at once, and an unknown name answers false.
 */
#include "desktop/Bindings.h"

#include "platform/core/Engine.h"
#include "platform/input/InputSystem.h"

namespace {

const InputAxisConfig* ConfigOf(std::string_view input) {
    return Engine::Current().Module<InputSystem>().Map().Find(input);
}

}  // namespace

// None marks an empty slot, so it must not match one.
bool Bindings::Binds(std::string_view input, KeyCode key) {
    const InputAxisConfig* config = ConfigOf(input);
    return config && key != KeyCode::None &&
           (config->positive == key || config->altPositive == key);
}

bool Bindings::Held(std::string_view input) {
    const InputAxisConfig* config = ConfigOf(input);
    if (!config) return false;
    const InputSource& source = Input::Source();
    return (config->positive != KeyCode::None && source.IsHeld(config->positive)) ||
           (config->altPositive != KeyCode::None && source.IsHeld(config->altPositive));
}
