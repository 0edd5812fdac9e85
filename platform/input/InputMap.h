#pragma once
// InputMap: the named buttons and axes of the game and their default bindings, loaded from
// data/input.json:
//
//   { "inputs": [
//       { "name": "Jump", "positive": "space" },
//       { "name": "Horizontal", "negative": "a", "positive": "d",
//         "altNegative": "left", "altPositive": "right",
//         "gravity": 3, "sensitivity": 3, "snap": true },
//       { "name": "Mouse X", "type": "mouse", "axis": "x", "sensitivity": 0.1 } ] }
//
// Every entry is both a button (held while its positive key is) and an axis. A "keys"
// axis (the default) eases toward -1/0/1 at `sensitivity` per second and falls back at
// `gravity`; "snap" jumps to 0 when the direction reverses. A "mouse" axis reads the mouse
// movement times `sensitivity`. Any entry also takes an analog value fed by name (a pad).
// Unknown members, key names and types are errors that name the file and the JSON path.
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/JsonFile.h"
#include "platform/input/KeyCode.h"

enum class InputAxisType { Keys, Mouse };
enum class MouseAxis { X, Y, Wheel };

struct InputAxisConfig {
    std::string name;
    InputAxisType type = InputAxisType::Keys;
    KeyCode positive = KeyCode::None;
    KeyCode negative = KeyCode::None;
    KeyCode altPositive = KeyCode::None;
    KeyCode altNegative = KeyCode::None;
    float gravity = 3;
    float sensitivity = 3;
    float dead = 0.001f;
    bool snap = false;
    bool invert = false;
    MouseAxis mouseAxis = MouseAxis::X;
};

struct InputMap {
    std::vector<InputAxisConfig> inputs;

    // The entry of that name, or null.
    const InputAxisConfig* Find(std::string_view name) const;

    static JsonExpected<InputMap> Load(const std::filesystem::path& file);
    static JsonExpected<InputMap> Parse(std::string_view text, std::string_view nameForMessages);
    static JsonExpected<InputMap> FromJson(const JsonNode& root);
};
