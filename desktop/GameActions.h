#pragma once
// GameActions: the few things a mouse or a pad does that the game takes from its HUD
// rather than from input names, reached through the operations and fields the game's
// components describe (the same table buttons and scripts use):
//  - hold fire:   JumpingScript.AllowFire(true / false), the fire button's press and release;
//  - zoom toggle: InputControl.Zoom(true) then ZoomSliderManager.ZoomPressed to zoom in,
//                 InputControl.Zoom(false) to zoom out (FpsPlayer.zoomed tells which);
//  - zoom slider: the wheel moves ZoomSliderManager.sd while it is shown, a notch a tenth
//                 of its range (up zooms in: a lower field of view);
//  - reload:      InputControl.Reload(true) for one frame.
// An action whose component is not in the scene (the menus) does nothing.
class GameActions {
public:
    void HoldFire(bool held);
    void ToggleZoom();
    void Wheel(float notches);
    void Reload();
    // Called once a frame before the engine steps: ends one-frame presses.
    void BeforeFrame();
    bool FireHeld() const { return fireHeld; }

private:
    bool fireHeld = false;
    int reloadFrames = 0;
};
