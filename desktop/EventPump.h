#pragma once
// EventPump: drains SDL's event queue into the game. Window events keep the window's
// state (a lost focus lets every key and button go); the rest go to DesktopInput while
// the window has the focus.
#include "desktop/DesktopInput.h"

struct WindowState {
    bool focused = true, minimized = false, quit = false;
};

class EventPump {
public:
    static void Drain(DesktopInput& input, const PointerSpace& space, WindowState& window);
};
