#pragma once
// VirtualSticks: the desktop's hand on the HUD's two on-screen sticks. The mission moves the
// player from the virtual axes "Horizontal"/"Vertical" and turns the view from "Mouse X" /
// "Mouse Y" (SmoothMouseLook turns by the value times its XSensitivity / YSensitivity
// degrees in that frame), so the keys, the mouse and a pad write those same axes and every
// rule of the mission (limits, freeze, the bot's input) applies to them unchanged.
//
// Look: mouse counts and the right stick are gathered as degrees during a frame and
// written once before it steps, then taken back to 0. Degrees are scaled by the current
// field of view over the unzoomed one, so a count covers the same part of the picture
// through the scope. Nothing is gathered while the look is frozen (the caller decides).
// Move: the movement keys and the left stick add up to one vector, no longer than 1.
// An axis is written only when the desktop's value changes, so a finger (or the pointer
// with Left Alt) on the touch sticks is not overwritten while the desktop is idle.
#include "platform/math/Vector2.h"

struct LookSettings {
    float sensitivity = 1;  // times kDegreesPerCount for the mouse, kStickDegrees for a pad
    bool invert = false;
};

class VirtualSticks {
public:
    static constexpr float kDegreesPerCount = 0.1f;
    static constexpr float kStickDegrees = 150;  // a second, at full deflection
    static constexpr float kStickDeadZone = 0.15f;

    explicit VirtualSticks(const LookSettings& settings) : settings(settings) {}

    // Relative mouse motion in counts (screen y grows downwards).
    void MouseMotion(float dx, float dy);
    // Right stick deflection, -1..1 each axis (y up), held until changed.
    void SetLookStick(Vector2 deflection) { lookStick = deflection; }
    void SetMoveStick(Vector2 deflection) { moveStick = deflection; }
    // Keys held this frame: -1, 0 or 1 on each axis.
    void SetMoveKeys(Vector2 keys) { moveKeys = keys; }
    // Once a frame before the engine steps: the keys bound to "Left"/"Right"/"Forward"/
    // "Back" and the pad's sticks (the left one moves only while `looking`), then Write.
    void Feed(Vector2 leftStick, Vector2 rightStick, bool looking, float realDeltaTime);
    // Before the engine steps: writes this frame's look (the stick over `realDeltaTime`)
    // and move; `frozen` drops what was gathered and writes no look.
    void Write(float realDeltaTime, bool frozen);
    void Release();

    // A stick's deflection after the radial dead zone (rescaled to 0..1 beyond it).
    static Vector2 DeadZone(Vector2 v);
    // The look response: the deflection's length squared, for fine aim near the centre.
    static Vector2 Curve(Vector2 v);
    // Current field of view over the unzoomed one (1 without a camera or a gun).
    static float ZoomScale();

private:
    void WriteLook(Vector2 degrees);
    void WriteMove(Vector2 move);

    const LookSettings& settings;
    Vector2 pendingDegrees;  // x yaw right, y pitch up
    Vector2 lookStick, moveStick, moveKeys;
    Vector2 lastLook, lastMove;
};
