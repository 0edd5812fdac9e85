/*
 * Translates SDL scancodes and mouse button numbers into KeyCode values, giving nullopt for input
 * that has no counterpart. Scancodes in three contiguous runs are converted by arithmetic and the
 * others are looked up in a table. Neither function keeps state that changes between calls.
 */
#include "desktop/KeyMapping.h"

#include <utility>

std::optional<KeyCode> KeyMapping::FromScancode(SDL_Scancode s) {
    // The distance from the first letter carries over: SDL_SCANCODE_C is 2 past A, so it becomes
    // KeyCode::A + 2. This relies on KeyCode listing A to Z consecutively and in order; a value
    // inserted among them would shift the letters after it. The digit and function key runs rely
    // on the same.
    if (s >= SDL_SCANCODE_A && s <= SDL_SCANCODE_Z)
        return static_cast<KeyCode>(static_cast<int>(KeyCode::A) + (s - SDL_SCANCODE_A));
    // SDL puts 0 after 9 rather than before 1, so this run stops at 9 and 0 has a table entry.
    if (s >= SDL_SCANCODE_1 && s <= SDL_SCANCODE_9)
        return static_cast<KeyCode>(static_cast<int>(KeyCode::Alpha1) + (s - SDL_SCANCODE_1));
    if (s >= SDL_SCANCODE_F1 && s <= SDL_SCANCODE_F12)
        return static_cast<KeyCode>(static_cast<int>(KeyCode::F1) + (s - SDL_SCANCODE_F1));
    // Two scancodes may share one key: both Enter keys give Return, and the AC_BACK key acts as
    // Escape.
    static const std::pair<SDL_Scancode, KeyCode> table[] = {
        {SDL_SCANCODE_0, KeyCode::Alpha0},
        {SDL_SCANCODE_SPACE, KeyCode::Space},
        {SDL_SCANCODE_ESCAPE, KeyCode::Escape},
        {SDL_SCANCODE_AC_BACK, KeyCode::Escape},
        {SDL_SCANCODE_RETURN, KeyCode::Return},
        {SDL_SCANCODE_KP_ENTER, KeyCode::Return},
        {SDL_SCANCODE_TAB, KeyCode::Tab},
        {SDL_SCANCODE_BACKSPACE, KeyCode::Backspace},
        {SDL_SCANCODE_DELETE, KeyCode::Delete},
        {SDL_SCANCODE_INSERT, KeyCode::Insert},
        {SDL_SCANCODE_HOME, KeyCode::Home},
        {SDL_SCANCODE_END, KeyCode::End},
        {SDL_SCANCODE_PAGEUP, KeyCode::PageUp},
        {SDL_SCANCODE_PAGEDOWN, KeyCode::PageDown},
        {SDL_SCANCODE_UP, KeyCode::UpArrow},
        {SDL_SCANCODE_DOWN, KeyCode::DownArrow},
        {SDL_SCANCODE_LEFT, KeyCode::LeftArrow},
        {SDL_SCANCODE_RIGHT, KeyCode::RightArrow},
        {SDL_SCANCODE_LSHIFT, KeyCode::LeftShift},
        {SDL_SCANCODE_RSHIFT, KeyCode::RightShift},
        {SDL_SCANCODE_LCTRL, KeyCode::LeftControl},
        {SDL_SCANCODE_RCTRL, KeyCode::RightControl},
        {SDL_SCANCODE_LALT, KeyCode::LeftAlt},
        {SDL_SCANCODE_RALT, KeyCode::RightAlt},
        {SDL_SCANCODE_MINUS, KeyCode::Minus},
        {SDL_SCANCODE_EQUALS, KeyCode::Equals},
        {SDL_SCANCODE_LEFTBRACKET, KeyCode::LeftBracket},
        {SDL_SCANCODE_RIGHTBRACKET, KeyCode::RightBracket},
        {SDL_SCANCODE_SEMICOLON, KeyCode::Semicolon},
        {SDL_SCANCODE_APOSTROPHE, KeyCode::Quote},
        {SDL_SCANCODE_COMMA, KeyCode::Comma},
        {SDL_SCANCODE_PERIOD, KeyCode::Period},
        {SDL_SCANCODE_SLASH, KeyCode::Slash},
        {SDL_SCANCODE_BACKSLASH, KeyCode::Backslash},
        {SDL_SCANCODE_GRAVE, KeyCode::BackQuote},
    };
    // The first match wins, so a scancode listed twice would use its earlier entry.
    for (const auto& [scancode, key] : table)
        if (scancode == s) return key;
    return std::nullopt;
}

std::optional<KeyCode> KeyMapping::FromMouseButton(Uint8 button) {
    // SDL numbers the middle button 2 and the right one 3, the opposite order to Mouse1 and
    // Mouse2, so subtracting one would swap them.
    switch (button) {
        case SDL_BUTTON_LEFT:
            return KeyCode::Mouse0;
        case SDL_BUTTON_RIGHT:
            return KeyCode::Mouse1;
        case SDL_BUTTON_MIDDLE:
            return KeyCode::Mouse2;
        case SDL_BUTTON_X1:
            return KeyCode::Mouse3;
        case SDL_BUTTON_X2:
            return KeyCode::Mouse4;
        default:
            return std::nullopt;
    }
}
