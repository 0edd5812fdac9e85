/*
 * Translates both ways between key codes and their lower-case names through one table laid out in
 * enum order. A key added to the enum needs its name at the same position, or later keys get the
 * wrong names.
 */
#include "platform/input/KeyCode.h"

#include <array>

namespace {

// In enum order, so a key's name is found by its number.
// clang-format off
constexpr std::array<std::string_view, kKeyCodeCount> kNames = {
    "",
    "a", "b", "c", "d", "e", "f", "g", "h", "i", "j", "k", "l", "m", "n", "o", "p", "q", "r",
    "s", "t", "u", "v", "w", "x", "y", "z",
    "0", "1", "2", "3", "4", "5", "6", "7", "8", "9",
    "space", "escape", "return", "tab", "backspace", "delete", "insert", "home", "end",
    "page up", "page down",
    "up", "down", "left", "right",
    "left shift", "right shift", "left ctrl", "right ctrl", "left alt", "right alt",
    "f1", "f2", "f3", "f4", "f5", "f6", "f7", "f8", "f9", "f10", "f11", "f12",
    "-", "=", "[", "]", ";", "'", ",", ".", "/", "\\", "`",
    "mouse 0", "mouse 1", "mouse 2", "mouse 3", "mouse 4", "mouse 5", "mouse 6",
};
// clang-format on

}  // namespace

std::optional<KeyCode> KeyCodeFromName(std::string_view name) {
    if (name.empty()) return std::nullopt;
    // Starts at 1 because slot 0 is the nameless None. "a" matches at 1 and gives A; "space"
    // matches at 37, after 26 letters and 10 digits.
    for (int i = 1; i < kKeyCodeCount; ++i)
        if (kNames[static_cast<size_t>(i)] == name) return static_cast<KeyCode>(i);
    return std::nullopt;
}

std::string_view KeyCodeName(KeyCode key) {
    const int index = static_cast<int>(key);
    // Count itself is out of range too.
    if (index < 0 || index >= kKeyCodeCount) return "";
    return kNames[static_cast<size_t>(index)];
}
