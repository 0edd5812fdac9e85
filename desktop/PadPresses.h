#pragma once
// PadPresses: what each pad button's press did, so its release lets go of that whatever
// the mode is by then. Outside a mission the d-pad moves the focus, A presses it and B is
// the back key; elsewhere a button presses a key of the input map.
#include <functional>
#include <map>

#include "desktop/FocusNavigator.h"
#include "platform/input/KeyCode.h"

class PadPresses {
public:
    enum class MenuRole { None, Up, Down, Left, Right, Confirm, Back };

    // `back` is the front end's pause/back action, `key` feeds a key down or up.
    PadPresses(FocusNavigator& focus, std::function<void(bool)> back,
               std::function<void(KeyCode, bool)> key);
    // A button going down outside a mission; true when the menus used it.
    bool MenuDown(int button, MenuRole role);
    void KeyDown(int button, KeyCode key);
    void Up(int button);
    void Clear() { pressed.clear(); }

private:
    FocusNavigator& focus;
    std::function<void(bool)> back;
    std::function<void(KeyCode, bool)> key;
    std::map<int, KeyCode> pressed;  // button: the key it pressed (None: the focus)
};
