#pragma once
// DesktopSettings: the player's settings of the desktop front end, kept as JSON:
//
//   { "mouseSensitivity": 1.0, "invertLook": false, "musicVolume": 0.7,
//     "effectsVolume": 1.0,
//     "bindings": { "Jump": { "positive": "space" },
//                   "Left": { "positive": "a", "altPositive": "left" } } }
//
// Bindings give new keys (names as in data/input.json) to inputs of the input map; a key
// left out keeps the map's. Every member is optional; an unknown member, input or key
// name, a wrong type or a value out of range is an error naming its JSON path.
#include <string>
#include <string_view>
#include <vector>

#include "platform/input/InputMap.h"

struct KeyBinding {
    std::string input;
    std::string positive, negative, altPositive, altNegative;  // empty: keep the map's
};

struct DesktopSettings {
    float mouseSensitivity = 1.0f;  // 0.05 .. 20, times the input map's mouse axes
    bool invertLook = false;
    float musicVolume = 0.7f;    // 0 .. 1
    float effectsVolume = 1.0f;  // 0 .. 1
    std::vector<KeyBinding> bindings;

    // The defaults: the input map's own keys for the inputs a player rebinds.
    static DesktopSettings Defaults(const InputMap& map);
    // False with `error` ("bindings.Jump.positive: unknown key 'spcae'") on bad content.
    static bool Parse(std::string_view text, const InputMap& map, DesktopSettings& out,
                      std::string& error);
    std::string ToJson() const;
    // Writes the bindings into the map.
    void ApplyTo(InputMap& map) const;
};
