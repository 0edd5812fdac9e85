#pragma once
// ReviveRule: the game's rule inside the kit player's damage step, installed on the
// scene's players by SceneUIManager. Right after a hit is subtracted: below 30 hit points,
// while the revive offer is not up and the mission is not already won, the offer opens and
// the game freezes; a hit that left 0 or less gives 10 back, so the player waits alive
// behind the offer. At the end of the step a player below 1 hit point is logged before the
// kit delivers its death message; the mission itself ends only by the player's choice at
// the offer.

class FpsPlayer;

class ReviveRule {
public:
    static constexpr float kOfferBelow = 30;
    static constexpr float kSpareHitPoints = 10;

    // Fills the player's damage-step slots (the other slots are left alone).
    static void InstallOn(FpsPlayer& player);
    static void AfterHitSubtracted(FpsPlayer& player);
    static void AtDamageStepEnd(FpsPlayer& player);
};
