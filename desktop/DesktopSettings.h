#pragma once
// DesktopSettings: the player's settings of the desktop front end, kept as JSON:
//
//   { "mouseSensitivity": 1.0, "invertLook": false, "musicVolume": 0.7,
//     "effectsVolume": 1.0,
//     "bindings": { "Jump": { "positive": "space" },
//                   "Left": { "positive": "a", "altPositive": "left" } },
//     "padBindings": { "a": "Jump", "start": "Pause" } }
//
// Bindings give new keys (names as in data/input.json) to inputs of the input map; a key
// left out keeps the map's. Pad bindings give a game controller's buttons (by the names
// SDL gives them: a, b, x, y, back, start, leftshoulder, rightshoulder) an input, pressed
// through its first key ("" leaves the button unused). Every member is optional; an
// unknown member, a wrong type or a value out of range is an error naming its JSON path.
// A binding naming an unknown input, key or button is not, nor is "escape" for any input
// but Pause: it is listed in bindingProblems and that input (or button) alone keeps its
// default.
#include <map>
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
    std::map<std::string, std::string> padBindings;  // pad button -> input
    // What was wrong with single bindings of the file read (they kept their defaults).
    std::vector<std::string> bindingProblems;

    // The defaults: the input map's own keys for the inputs a player rebinds.
    static DesktopSettings Defaults(const InputMap& map);
    // False with `error` ("bindings.Jump.positive: unknown key 'spcae'") on bad content.
    static bool Parse(std::string_view text, const InputMap& map, DesktopSettings& out,
                      std::string& error);
    std::string ToJson() const;
    // Writes the bindings into the map.
    void ApplyTo(InputMap& map) const;
};
