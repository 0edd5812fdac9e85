#pragma once
// InputControl: the player's input component on a phone. It turns the HUD buttons, the
// on-screen joysticks' virtual axes and the engine's input buttons into the kit's input
// fields, before the kit reads them (it runs early in every phase).
//
// Per frame: the movement buttons, then the joystick vectors (radial dead zone), the
// final move and look values, the game-pad direction pad with its press edges, and the
// remaining buttons. fireHold, reloadPress, zoomHold, grenadeHold and mouseWheel come only
// from the HUD operations; crouch, jump and use are overwritten by the engine buttons.
//
// When created it also fills the kit's slots for the game's player rules on its own
// object (KitRules): zoom leaving, jump permission, the weapon set-up of the inventory
// beneath it, and the sound switch.
#include "platform/kits/fps/FpsInput.h"
#include "platform/kits/fps/FpsMovement.h"
#include "platform/kits/fps/FpsPlayer.h"
#include "platform/kits/rocket/RocketLauncher.h"
#include "platform/math/Vector2.h"

class InputSystem;

class InputControl : public FpsInput {
    COMPONENT(InputControl)
public:
    static void Describe(TypeBuilder<InputControl>& t);

    Ref<FpsMovement> movementComponent;
    Ref<FpsPlayer> playerComponent;
    // (the kit's button fields, mouseWheel, moveX/moveY/lookX/lookY are FpsInput's)
    bool leftHold = false, rightHold = false, forwardHold = false, backHold = false;
    float moveXButton = 0, moveYButton = 0;
    float deadzone = 0.15f;
    Vector2 moveInput, lookInput;
    bool xboxDpadLeftHold = false, xboxDpadRightHold = false;
    bool xboxDpadUpHold = false, xboxDpadDownHold = false;
    bool xboxDpadLeftPress = false, xboxDpadRightPress = false;
    bool xboxDpadUpPress = false, xboxDpadDownPress = false;
    bool xbdpLstate = false, xbdpRstate = false, xbdpUstate = false, xbdpDstate = false;
    Ref<RocketLauncher> weapon;

    // HUD operations.
    void Fire(bool f);
    void Zoom(bool z);
    void myzoom(bool z);
    void Reload(bool r);
    void GunChange(float g);
    void Sprint(bool s);
    void Crouch(bool s);
    void Character_Jump(bool z);
    void RocketFire();
    void GrendeThrow(bool flag);
    void Grab(bool flag);
    // Joystick look value to degrees per frame: grows with the square of the deflection.
    float AccelerateInput(float x) const;

    // `v` with the radial dead zone applied: zero inside, rescaled to 0..1 outside.
    static Vector2 ApplyDeadZone(Vector2 v, float deadzone);

protected:
    void Awake() override;
    void Start() override;
    void Update() override;

private:
    void InstallKitRules();
    // Each reads the engine's input system, looked up once per frame by Update.
    void ReadMovementButtons(const InputSystem& input);
    void ReadDpad(const InputSystem& input);
    void ReadButtons(const InputSystem& input);
};
