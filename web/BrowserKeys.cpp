/*
 * Turns a browser key code into the name KeyCodeFromName looks up. Letters, digits and function
 * keys are rewritten by pattern, the rest go through a table, and a code that fits neither gives
 * nullopt.
 */
#include "web/BrowserKeys.h"

#include <array>
#include <string>
#include <utility>

std::optional<KeyCode> KeyFromBrowserCode(std::string_view code) {
    // "KeyW" becomes "w": the offset of 'W' from 'A' is added to 'a'.
    if (code.size() == 4 && code.substr(0, 3) == "Key")
        return KeyCodeFromName(std::string(1, static_cast<char>(code[3] - 'A' + 'a')));
    if (code.size() == 6 && code.substr(0, 5) == "Digit") return KeyCodeFromName(code.substr(5));
    // Only the first digit is checked, so "F5" and "F12" both pass, and KeyCodeFromName decides on
    // the whole name.
    if (code.size() >= 2 && code[0] == 'F' && code[1] >= '1' && code[1] <= '9')
        return KeyCodeFromName("f" + std::string(code.substr(1)));
    // The size must equal the number of rows: too few rows would leave empty pairs, which an empty
    // code would match.
    static constexpr std::array<std::pair<std::string_view, std::string_view>, 31> kNamed{{
        {"Space", "space"},
        {"Escape", "escape"},
        {"Enter", "return"},
        {"Tab", "tab"},
        {"Backspace", "backspace"},
        {"Delete", "delete"},
        {"Insert", "insert"},
        {"Home", "home"},
        {"End", "end"},
        {"PageUp", "page up"},
        {"PageDown", "page down"},
        {"ArrowUp", "up"},
        {"ArrowDown", "down"},
        {"ArrowLeft", "left"},
        {"ArrowRight", "right"},
        {"ShiftLeft", "left shift"},
        {"ShiftRight", "right shift"},
        {"ControlLeft", "left ctrl"},
        {"ControlRight", "right ctrl"},
        {"AltLeft", "left alt"},
        {"AltRight", "right alt"},
        {"Minus", "-"},
        {"Equal", "="},
        {"BracketLeft", "["},
        {"BracketRight", "]"},
        {"Semicolon", ";"},
        {"Quote", "'"},
        {"Comma", ","},
        {"Period", "."},
        {"Slash", "/"},
        {"Backquote", "`"},
    }};
    for (const auto& [browser, name] : kNamed)
        if (browser == code) return KeyCodeFromName(name);
    if (code == "Backslash") return KeyCodeFromName("\\");
    return std::nullopt;
}
