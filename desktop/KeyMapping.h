#pragma once
// KeyMapping: SDL's physical keys, mouse buttons and game-controller buttons as the
// engine's key codes, so every device lands on the input names of data/input.json.
// Keys go by position (scancode): W A S D stay where they are on any layout.
// (Controller buttons go by the settings' pad bindings instead.)
#include <optional>

#include <SDL.h>

#include "platform/input/KeyCode.h"

class KeyMapping {
public:
    static std::optional<KeyCode> FromScancode(SDL_Scancode scancode);
    // SDL_BUTTON_LEFT is "mouse 0", right "mouse 1", middle "mouse 2", X1/X2 3 and 4.
    static std::optional<KeyCode> FromMouseButton(Uint8 button);
};
