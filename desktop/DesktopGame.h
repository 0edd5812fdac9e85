#pragma once
// DesktopGame: the game in a window. Each pass of the loop: SDL events become input
// (DesktopInput); then, unless the window is minimized or has lost focus, the engine runs
// one frame of the real time that passed and its render step draws it (FrameRenderer);
// the swap waits for vsync. While unfocused the engine is not stepped at all (the game's
// own time scale is left alone); input is let go when focus goes.
#include "desktop/PlayOptions.h"

class DesktopGame {
public:
    static int Run(const PlayOptions& options);
};
