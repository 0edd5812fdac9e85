#pragma once
// FocusNavigator: menus and dialogs driven by a pad (or the keyboard's arrows outside a
// mission). One button has the focus: the d-pad or a stick moves it to the nearest button
// in that direction among those a finger could press (ScreenButtons), and "press" holds
// it through the pointer queue, so it clicks as a tap does. When the focused button goes
// away (a dialog opened over it, the scene changed) the focus goes to the button nearest
// the top left of what is left. The overlay's own buttons (the full-screen ads' close,
// the exit dialog) take part through the points given with Offer; while the overlay is
// modal they are the only ones.
//
// The highlight is shown from the first move or press until the mouse is used again.
#include <functional>
#include <optional>
#include <vector>

#include "platform/core/Ref.h"
#include "platform/input/KeyCode.h"
#include "platform/math/Vector2.h"
#include "platform/ui/Rect.h"

class Selectable;

class FocusNavigator {
public:
    // The overlay's clickable rectangles this frame and how to press them.
    void Offer(std::vector<Rect> overlayButtons, bool overlayModal,
               std::function<void(Vector2)> pressOverlay);
    void Move(Vector2 direction);
    // The way an arrow key moves the focus; zero for any other key.
    static Vector2 ArrowDirection(KeyCode key);
    // A stick moves the focus one step when pushed far, and again only after it came back
    // near the centre; the stronger axis decides, as on a d-pad.
    void Stick(Vector2 stick);
    void Press(bool down);
    void MouseUsed() { shown = false; }
    // The focused rectangle when the highlight is shown.
    std::optional<Rect> Highlight();
    // The focused game button, or null (nothing, or an overlay button).
    Selectable* FocusedButton();

private:
    struct Target {
        Rect rect;
        Selectable* button = nullptr;  // null: an overlay button
    };
    std::vector<Target> Targets() const;
    // Keeps the focus on something that is still there.
    std::optional<Target> Current();

    Ref<Selectable> focused;
    std::optional<Rect> focusedOverlay;
    std::vector<Rect> overlayButtons;
    bool overlayModal = false;
    std::function<void(Vector2)> pressOverlay;
    Ref<Selectable> held;
    bool shown = false;
    bool stickMoved = false;  // the stick moved the focus; it recentres first
};
