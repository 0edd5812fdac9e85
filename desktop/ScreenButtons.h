#pragma once
// ScreenButtons: the game's on-screen buttons as a player's finger finds them. A button is
// reachable when it is interactable and is what a press at its centre would hit (a dialog
// over it hides it). Pressing one goes through the UIEventSystem's pointer queue, as a
// touch does, so the button's own press, release and click rules apply.
#include <string_view>
#include <vector>

#include "platform/math/Vector2.h"
#include "platform/ui/Rect.h"

class Selectable;

class ScreenButtons {
public:
    // Reachable buttons (sliders and sticks are not pressed this way), in scene order.
    static std::vector<Selectable*> Reachable();
    // The reachable button on the object of that name, or null.
    static Selectable* Named(std::string_view name);
    static Rect RectOf(const Selectable& button);
    static bool IsReachable(const Selectable& button);
    // Press and release queued for the next frame: a click.
    static void Click(const Selectable& button);
    static void Hold(const Selectable& button, bool down);
    // Clicks the mission's resume button while paused, else its pause button; false when
    // neither is on screen.
    static bool PressPause();
    // The HUD's look stick is shown and not under a dialog: the view may be turned.
    static bool LookStickFree();
};
