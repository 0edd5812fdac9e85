#pragma once
// KeyCode: the physical keys and mouse buttons, and their names as the input map and the
// input feeds write them ("a", "space", "escape", "left shift", "up", "1", "mouse 0").
#include <optional>
#include <string_view>

// clang-format off
enum class KeyCode : int {
    None,
    A, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z,
    Alpha0, Alpha1, Alpha2, Alpha3, Alpha4, Alpha5, Alpha6, Alpha7, Alpha8, Alpha9,
    Space, Escape, Return, Tab, Backspace, Delete, Insert, Home, End, PageUp, PageDown,
    UpArrow, DownArrow, LeftArrow, RightArrow,
    LeftShift, RightShift, LeftControl, RightControl, LeftAlt, RightAlt,
    F1, F2, F3, F4, F5, F6, F7, F8, F9, F10, F11, F12,
    Minus, Equals, LeftBracket, RightBracket, Semicolon, Quote, Comma, Period, Slash,
    Backslash, BackQuote,
    Mouse0, Mouse1, Mouse2, Mouse3, Mouse4, Mouse5, Mouse6,
    Count
};
// clang-format on

constexpr int kKeyCodeCount = static_cast<int>(KeyCode::Count);

// The key of a name (exact, lower case), or nothing for an unknown name.
std::optional<KeyCode> KeyCodeFromName(std::string_view name);
// The name of a key ("" for None).
std::string_view KeyCodeName(KeyCode key);
