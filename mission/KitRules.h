#pragma once
// KitRules: fills the first-person kit's slots with the game's rules for the player's own
// components. InputControl runs it for its object when it is created; every call assigns
// the same rules again, so running it twice is harmless.
//
//  - player: leaving the zoomed state hides the HUD zoom slider;
//  - movement: a jump needs the HUD's jump permission (JumpingScript);
//  - inventory: the weapon set-up at mission start and for a claimed weapon (WeaponSetUp),
//    which also gives every weapon of the inventory its rules (WeaponRules);
//  - kit sounds play only while the saved sound switch is 1.
class FpsMovement;
class FpsPlayer;
class WeaponInventory;

class KitRules {
public:
    static void InstallZoomLeft(FpsPlayer& player);
    static void InstallJumpPermission(FpsMovement& movement);
    static void InstallWeaponSetUp(WeaponInventory& inventory);
    static void InstallSoundSwitch();

    // Hides the HUD zoom slider and image when the mission controller is there.
    static void HideZoomSlider();
};
