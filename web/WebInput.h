#pragma once
// WebInput: the browser's input into the engine.
//  - Touch: every finger is its own pointer of the UIEventSystem (pointer id: the touch's
//    identifier + 1), at drawable pixels (origin bottom-left): one finger on the move
//    stick while another drags the look area or holds fire; a finger that lands on a
//    control another finger holds does nothing. A touch the overlay (ads, dialogs) takes
//    goes no further.
//  - Mouse: pointer 0, as the desktop's pointer mode. In a mission (the look stick free,
//    the game running, nothing modal) a click away from the HUD's buttons locks the
//    pointer: then movement turns the view, the left button holds fire, the right one
//    toggles the zoom, the wheel moves the zoom slider; Escape (the browser's) or holding
//    Left Alt unlocks.
//  - Keys: fed to the InputSource by the names of data/input.json (BrowserKeys), with the
//    movement keys, fire, zoom, reload and pause as on the desktop; "Pause" is also the
//    menus' back key. Outside a mission the arrows move a focus over the buttons on screen
//    and Return presses the focused one (FocusNavigator, drawn as a highlight).
//  - Gamepads (the browser's standard mapping): left stick moves, right stick looks, the
//    right trigger holds fire, the left trigger toggles the zoom, A jumps, B crouches,
//    X reloads, Start pauses; outside a mission the d-pad or left stick moves the focus,
//    A presses it and B is the back key.
#include <map>
#include <string_view>

#include "desktop/DesktopSettings.h"
#include "desktop/FocusNavigator.h"
#include "desktop/GameActions.h"
#include "desktop/PadPresses.h"
#include "desktop/VirtualSticks.h"
#include "platform/input/KeyCode.h"
#include "platform/math/Vector2.h"

class OverlayView;

class WebInput {
public:
    WebInput(const DesktopSettings& settings, OverlayView& overlay);
    // Registers the page's event handlers on the canvas and the window.
    void Listen();
    // Once a frame before the engine steps: pads, sticks, one-frame presses, the lock.
    void BeforeFrame(float realDeltaTime);
    bool LookMode() const;
    FocusNavigator& Focus() { return focus; }

    // Event entry points (the handlers call these; points in CSS pixels of the canvas).
    void Touch(int identifier, float x, float y, int phase);  // 0 start, 1 move, 2 end
    // The same at a point in drawable pixels (origin bottom-left).
    void TouchAt(int identifier, Vector2 point, int phase);
    void MouseButton(int button, float x, float y, bool down);
    void MouseMove(float x, float y, float dx, float dy);
    void Wheel(float notches);
    void Key(std::string_view code, bool down);
    void PointerLock(bool locked);
    void ReleaseAll();

private:
    Vector2 ToDrawable(float x, float y) const;
    bool OnHudButton(Vector2 point) const;
    void Pads();
    void PadButton(int button, bool down);
    // The pause/back action going down or up.
    void Back(bool down);

    LookSettings look;
    OverlayView& overlay;
    GameActions actions;
    VirtualSticks sticks;
    std::map<int, bool> touches;  // live touch pointer ids; true when the overlay took it
    bool mousePressed = false;
    bool locked = false;
    Vector2 leftStick, rightStick;
    bool rightTrigger = false, leftTrigger = false;
    std::map<int, bool> padButtons;  // button index: held
    FocusNavigator focus;
    PadPresses padPresses;
    bool altHeld = false;
    bool backHeld = false;  // the menus' back key (Escape) is held for the pause/back action
};
