#pragma once
// Bindings: what the loaded input map (data/input.json with the settings' bindings) says of
// a key, for the desktop's and the browser's own part of the controls.
#include <string_view>

#include "platform/input/KeyCode.h"

class Bindings {
public:
    // The key is the input's key or its alternative.
    static bool Binds(std::string_view input, KeyCode key);
    // The input's key or its alternative is held.
    static bool Held(std::string_view input);
};
