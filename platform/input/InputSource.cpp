/*
 * Collects device events between two frames. Held keys, axis values and the pointer position
 * persist, while press and release edges and mouse movement pile up until InputSystem::InputStep
 * takes and clears them. Calls by key name or mouse button number end in the KeyCode versions,
 * which do the edge tracking.
 */
#include "platform/input/InputSource.h"

#include <cmath>
#include <string>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"

void InputSource::KeyDown(KeyCode key) {
    // None stands for an unbound key; setting its bit would make anyKey report a key.
    if (key == KeyCode::None || key == KeyCode::Count) return;
    // Only a change from up to down counts, so repeated downs of a held key add no new press.
    if (!held.test(Index(key))) wentDown.set(Index(key));
    held.set(Index(key));
}

void InputSource::KeyUp(KeyCode key) {
    if (key == KeyCode::None || key == KeyCode::Count) return;
    if (held.test(Index(key))) wentUp.set(Index(key));
    held.reset(Index(key));
}

bool InputSource::KeyDown(std::string_view keyName) {
    const auto key = KeyCodeFromName(keyName);
    if (!key) {
        Log::Error("Input: unknown key name \"" + std::string(keyName) + "\"");
        return false;
    }
    KeyDown(*key);
    return true;
}

bool InputSource::KeyUp(std::string_view keyName) {
    const auto key = KeyCodeFromName(keyName);
    if (!key) {
        Log::Error("Input: unknown key name \"" + std::string(keyName) + "\"");
        return false;
    }
    KeyUp(*key);
    return true;
}

// For a key that is already held this gives a release only, since the down is no change.
void InputSource::Tap(KeyCode key) {
    KeyDown(key);
    KeyUp(key);
}

void InputSource::MouseButtonDown(int button) {
    if (button < 0 || button > 6) {
        Log::Error("Input: mouse button " + std::to_string(button) + " is outside 0..6");
        return;
    }
    // Relies on the codes Mouse0 to Mouse6 being consecutive: button 2 is Mouse0 + 2.
    KeyDown(static_cast<KeyCode>(static_cast<int>(KeyCode::Mouse0) + button));
}

void InputSource::MouseButtonUp(int button) {
    if (button < 0 || button > 6) {
        Log::Error("Input: mouse button " + std::to_string(button) + " is outside 0..6");
        return;
    }
    KeyUp(static_cast<KeyCode>(static_cast<int>(KeyCode::Mouse0) + button));
}

void InputSource::SetAxis(std::string_view inputName, float value) {
    // Replaced before the clamp, whose comparisons would not catch a NaN.
    if (std::isnan(value)) value = 0;
    value = Mathf::Clamp(value, -1.0f, 1.0f);
    for (auto& [name, stored] : axes) {
        if (name == inputName) {
            stored = value;
            return;
        }
    }
    axes.emplace_back(std::string(inputName), value);
}

void InputSource::MoveMouse(Vector2 delta) {
    movement += delta;
    position += delta;
}

void InputSource::SetMousePosition(Vector2 newPosition) {
    // Differences add up: from x 10 to 15 and then to 12 leaves a movement of 2.
    movement += newPosition - position;
    position = newPosition;
}

void InputSource::ReleaseAll() {
    // Held keys get a release edge, added to those already waiting. Must come before held is
    // cleared.
    wentUp |= held;
    held.reset();
    for (auto& axis : axes) axis.second = 0;
}
