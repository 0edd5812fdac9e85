#pragma once
// DesktopInput: SDL events into the game. Keys and mouse buttons go to the InputSource as
// key codes (KeyMapping), so the input names of data/input.json with the settings'
// bindings decide what they are; on top of that the desktop plays the HUD's part:
//  - the keys bound to "Left"/"Right"/"Forward"/"Back" and the pad's left stick drive the
//    HUD's move stick, the mouse and the right stick its look stick (VirtualSticks);
//  - "Fire" holds the fire button, "Zoom" (and the pad's left trigger) toggles the scope,
//    "Reload" reloads, "Switch Weapon" holds the HUD's switch button;
//  - "Pause" (by default P and Escape) is the pause/back action: it presses the mission's
//    pause button, or its resume button while paused, closes the Controls screen, and
//    elsewhere is the back key of the menus (they read Escape, which the desktop gives
//    them for it); an Escape that Pause no longer has does none of that.
//
// Two pointer modes:
//  - look (the HUD's look stick is on screen and free, the game runs, the overlay is not
//    modal and Left Alt is not held): the mouse is captured and turns the view; the wheel
//    moves the zoom slider;
//  - pointer (everything else): presses, moves and releases go to the overlay first, then
//    to the UIEventSystem at drawable pixels (origin bottom-left), so buttons click and
//    sliders drag.
// A game controller in look mode: left stick moves, right stick looks, right trigger fires,
// left trigger zooms, its buttons press the inputs of the settings' pad bindings (by
// default A "Jump", B "Crouch", X "Reload", Y "Switch Weapon", the shoulders the previous /
// next weapon, Start "Pause"), through the input's first key.
// In pointer mode its d-pad or left stick moves a focus over the buttons on screen, A
// presses the focused one, B is the back key (FocusNavigator).
// While the Controls screen waits for a binding the next key, mouse button or pad button
// press goes to it and nowhere else.
#include <map>
#include <optional>
#include <string_view>

#include <SDL.h>

#include "desktop/DesktopSettings.h"
#include "desktop/FocusNavigator.h"
#include "desktop/GameActions.h"
#include "desktop/PadPresses.h"
#include "desktop/VirtualSticks.h"
#include "platform/core/Ref.h"
#include "platform/input/KeyCode.h"
#include "platform/math/Vector2.h"

class ControlsScreen;
class OverlayView;
class Selectable;

// Window points to drawable pixels: the scale on each axis and the drawable height.
struct PointerSpace {
    float scaleX = 1, scaleY = 1;
    float drawableHeight = 720;
    Vector2 ToDrawable(int x, int y) const { return {x * scaleX, drawableHeight - 1 - y * scaleY}; }
};

class DesktopInput {
public:
    DesktopInput(const DesktopSettings& settings, OverlayView* overlay);
    ~DesktopInput();

    // True when the mouse looks (see above); evaluated from the engine's state.
    bool LookMode() const;
    void Handle(const SDL_Event& event, const PointerSpace& space);
    // Once a frame before the engine steps: the sticks' axes, one-frame presses, the focus.
    void BeforeFrame(float realDeltaTime);
    // The window lost focus: every key and button lets go.
    void ReleaseAll();
    GameActions& Actions() { return actions; }
    // The Controls screen this input opens and feeds while it waits for a binding.
    void UseControlsScreen(ControlsScreen* screen) { controls = screen; }
    FocusNavigator& Focus() { return focus; }

private:
    // A press the Controls screen takes as the binding it waits for; true when taken.
    bool Captured(const SDL_Event& event);
    void Key(SDL_Scancode scancode, bool down);
    void FeedKey(KeyCode key, bool down);
    // The desktop's own part of a key going down or up; true when it used the key up.
    bool Act(KeyCode key, bool down);
    // The pause/back action going down or up.
    void Back(bool down);
    void HoldSwitch(bool down);
    void MouseButton(const SDL_MouseButtonEvent& button, const PointerSpace& space, bool down);
    void MouseMotion(const SDL_MouseMotionEvent& motion, const PointerSpace& space);
    void ControllerAxis(const SDL_ControllerAxisEvent& axis);
    void ControllerButton(const SDL_ControllerButtonEvent& button, bool down);
    void NavigateWithStick(Vector2 stick);
    void OpenController(int deviceIndex);

    const DesktopSettings& settings;
    LookSettings look;
    OverlayView* overlay;
    ControlsScreen* controls = nullptr;
    GameActions actions;
    VirtualSticks sticks;
    FocusNavigator focus;
    bool altHeld = false;
    bool backHeld = false;  // the menus' back key (Escape) is held for the pause/back action
    bool pointerPressed = false;
    bool rightTriggerHeld = false, leftTriggerHeld = false;
    Vector2 leftStick, rightStick;
    std::map<SDL_JoystickID, SDL_GameController*> controllers;
    PadPresses padPresses;
    Ref<Selectable> switchHeld;
};
