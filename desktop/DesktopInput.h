#pragma once
// DesktopInput: SDL events into the engine. Keys, mouse buttons and controller buttons are
// fed to the InputSource as key codes (KeyMapping), so the input names of data/input.json
// (with the settings' bindings) decide what they do; Escape is the back key.
//
// Two pointer modes:
//  - look (a first-person input component is live, the game runs, nothing modal is up and
//    Left Alt is not held): the mouse is captured; its movement feeds the look axes
//    ("Mouse X", "Mouse Y") times the settings' sensitivity (inverted on request); the left
//    button holds fire, the right button toggles the zoom, the wheel moves the zoom slider;
//  - pointer (everything else): presses, moves and releases go to the overlay first, then
//    to the UIEventSystem at drawable pixels (origin bottom-left), so HUD and menu
//    buttons click and sliders drag.
// Game controllers: the left stick moves ("Horizontal", "Vertical"), the right stick
// looks, the right trigger holds fire, the left trigger toggles the zoom, the d-pad feeds
// "Xbox Dpad X" / "Xbox Dpad Y".
#include <map>
#include <memory>

#include <SDL.h>

#include "desktop/DesktopSettings.h"
#include "desktop/GameActions.h"
#include "platform/input/KeyCode.h"
#include "platform/math/Vector2.h"

class OverlayView;

// Window points to drawable pixels: the scale on each axis and the drawable height.
struct PointerSpace {
    float scaleX = 1, scaleY = 1;
    float drawableHeight = 720;
    Vector2 ToDrawable(int x, int y) const { return {x * scaleX, drawableHeight - 1 - y * scaleY}; }
};

class DesktopInput {
public:
    DesktopInput(const DesktopSettings& settings, OverlayView* overlay)
        : settings(settings), overlay(overlay) {}
    ~DesktopInput();

    // True when the mouse looks (see above); evaluated from the engine's state.
    bool LookMode() const;
    void Handle(const SDL_Event& event, const PointerSpace& space);
    // Once a frame before the engine steps: stick look, one-frame presses.
    void BeforeFrame(float realDeltaTime);
    // The window lost focus: every key and button lets go.
    void ReleaseAll();
    GameActions& Actions() { return actions; }

private:
    void Key(SDL_Scancode scancode, bool down);
    void FeedKey(KeyCode key, bool down);
    void MouseButton(const SDL_MouseButtonEvent& button, const PointerSpace& space, bool down);
    void MouseMotion(const SDL_MouseMotionEvent& motion, const PointerSpace& space);
    void ControllerAxis(const SDL_ControllerAxisEvent& axis);
    void ControllerButton(const SDL_ControllerButtonEvent& button, bool down);
    void OpenController(int deviceIndex);

    const DesktopSettings& settings;
    OverlayView* overlay;
    GameActions actions;
    bool altHeld = false;
    bool pointerPressed = false;
    bool rightTriggerHeld = false, leftTriggerHeld = false;
    Vector2 rightStick;
    std::map<SDL_JoystickID, SDL_GameController*> controllers;
};
