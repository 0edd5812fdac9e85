/*
 * Turns pad button presses into focus moves, back actions or keys, and remembers in a map what
 * each held button started. Up looks the button up there and ends that same action, without asking
 * for the current role.
 */
#include "desktop/PadPresses.h"

#include <utility>

PadPresses::PadPresses(FocusNavigator& focus, std::function<void(bool)> back,
                       std::function<void(KeyCode, bool)> key)
    : focus(focus), back(std::move(back)), key(std::move(key)) {}

bool PadPresses::MenuDown(int button, MenuRole role) {
    switch (role) {
        case MenuRole::Up:
            // Moves are complete at once, so they record nothing and their release is ignored by
            // Up.
            focus.Move({0, 1});
            return true;
        case MenuRole::Down:
            focus.Move({0, -1});
            return true;
        case MenuRole::Left:
            focus.Move({-1, 0});
            return true;
        case MenuRole::Right:
            focus.Move({1, 0});
            return true;
        case MenuRole::Confirm:
            focus.Press(true);
            // None marks a press held on the focus, which Up tells apart from a real key.
            pressed[button] = KeyCode::None;
            return true;
        case MenuRole::Back:
            back(true);
            pressed[button] = KeyCode::Escape;
            return true;
        case MenuRole::None:
            return false;
    }
    return false;
}

void PadPresses::KeyDown(int button, KeyCode down) {
    key(down, true);
    pressed[button] = down;
}

void PadPresses::Up(int button) {
    const auto found = pressed.find(button);
    if (found == pressed.end()) return;
    const KeyCode what = found->second;
    // Erased before the callbacks run, so one press is released once.
    pressed.erase(found);
    if (what == KeyCode::None) {
        focus.Press(false);
    } else if (what == KeyCode::Escape) {
        back(false);
    } else {
        key(what, false);
    }
}
