/*
 * Empties the SDL queue in one call, updating the window's state before deciding whether the game
 * sees the event. A quit request only sets a flag, so the events queued behind it are still
 * handled.
 */
#include "desktop/EventPump.h"

void EventPump::Drain(DesktopInput& input, const PointerSpace& space, WindowState& window) {
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        if (e.type == SDL_QUIT) window.quit = true;
        if (e.type == SDL_WINDOWEVENT) {
            const Uint8 what = e.window.event;
            if (what == SDL_WINDOWEVENT_FOCUS_LOST) {
                window.focused = false;
                input.ReleaseAll();
            }
            if (what == SDL_WINDOWEVENT_FOCUS_GAINED) window.focused = true;
            if (what == SDL_WINDOWEVENT_MINIMIZED) window.minimized = true;
            if (what == SDL_WINDOWEVENT_RESTORED || what == SDL_WINDOWEVENT_MAXIMIZED)
                window.minimized = false;
        }
        // Tested after the update above: the event that loses the focus is held back, while the
        // one that regains it is passed on.
        if (window.focused) input.Handle(e, space);
    }
}
