#pragma once
// WeaponRules: the game's rules inside a kit weapon (FpsWeapon), given to every weapon of
// the player's inventory at its set-up.
//
// Every frame, after all per-frame work and before the kit's own steps of that moment:
//  1. the rocket button shows for a weapon with a child named "Sniper";
//  2. while the player is zoomed, the scope image and the zoom slider show;
//  3. held fire: while the HUD fire button is held and "AutoFire" is 0, the weapon fires;
//  4. aim test: a ray from the main camera along its view; an enemy collider under it
//     (tagged "flesh", "Flesh", "Head" or "Metal", not of the "Companion") grows the
//     crosshair, fires while auto-shoot is on and turns the crosshair red; a weapon with a
//     rocket launcher shows the rocket button instead and skips the kit's steps.
// Every shot: a held-fire shot sends the kit's NPC to hunt the player, then
// Constants::fired tells the walkers the player has fired. A reload hides the scope and
// the zoom slider and marks the HUD's reload state while it runs.
class FpsWeapon;
class SceneUIManager;

class WeaponRules {
public:
    static constexpr float kAimRayLength = 1000;

    // Fills the weapon's slots (again on a later set-up; the first time also clears
    // Constants::fired, as the weapon is new to the mission).
    static void Apply(FpsWeapon& weapon);

    static bool EveryFrame(FpsWeapon& weapon);
    static void BeforeShot(FpsWeapon& weapon);
    static void ReloadStarts(FpsWeapon& weapon);
    static void ReloadProceeds(FpsWeapon& weapon);
    static void ReloadEnds(FpsWeapon& weapon);

private:
    // Returns false when the kit's later steps of this frame are skipped.
    static bool AimTest(FpsWeapon& weapon, SceneUIManager& ui);
};
