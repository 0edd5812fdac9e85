#pragma once
// InputSource: the raw device state a front end or a script feeds: keys and mouse buttons
// going down and up, analog axis values by input name (a pad's stick or d-pad), mouse
// movement and position. The InputSystem samples it once per frame; a key that goes down
// and up again before that still counts as pressed and released in that frame.
#include <bitset>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/input/KeyCode.h"
#include "platform/math/Vector2.h"

class InputSource {
public:
    void KeyDown(KeyCode key);
    void KeyUp(KeyCode key);
    // By name ("space", "mouse 0"); false (with an error naming it) for an unknown name.
    bool KeyDown(std::string_view keyName);
    bool KeyUp(std::string_view keyName);
    // Down and up before the next frame.
    void Tap(KeyCode key);
    // Mouse buttons 0..6 (left, right, middle, ...); others are refused with an error.
    void MouseButtonDown(int button);
    void MouseButtonUp(int button);
    // An analog value for the input of that name, kept until changed (-1..1).
    void SetAxis(std::string_view inputName, float value);
    // Moves the pointer by a delta (pixels); the movement is read once, in the next frame.
    void MoveMouse(Vector2 delta);
    void SetMousePosition(Vector2 position);
    void ScrollWheel(float delta) { wheel += delta; }
    // Lets go of every key and axis (focus lost).
    void ReleaseAll();

    bool IsHeld(KeyCode key) const { return held.test(Index(key)); }
    Vector2 mousePosition() const { return position; }

private:
    friend class InputSystem;
    static size_t Index(KeyCode key) { return static_cast<size_t>(key); }

    std::bitset<kKeyCodeCount> held, wentDown, wentUp;  // edges since the last sample
    std::vector<std::pair<std::string, float>> axes;
    Vector2 position;
    Vector2 movement;  // since the last sample
    float wheel = 0;
};
