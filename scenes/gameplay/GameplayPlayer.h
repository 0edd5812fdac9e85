#pragma once
// GameplayPlayer: the first-person player of a gameplay scene, at the start point of the
// level being started.
//
// "FPS Player" (the object the level handler moves to the start point): its capsule, the input
// (InputControl, before the kit's player and movement so they pick it up), the kit's
// movement and player, its side in the fight (SoldierTarget, team 0: soldiers aim at
// it), the two collision counters the scenes put on the player, and the inventory of
// weapons 1 to 11 (slot 0 stays empty: gun n of the shop is weapon n + 1), each with its
// damage, rate, magazine and zoom range; weapon 11 also carries a rocket launcher and the
// "Sniper" marker that shows the rocket button. "Main Camera" follows the player's eyes
// with the look control (SmoothMouseLook), the drone attack ray, and two world arrows:
// one to the nearest soldier (ArrowFollow), one to the level's monster trigger.
struct GameplayContext;
struct StartPoint;

class GameplayPlayer {
public:
    static constexpr int kGuns = 11;

    static void Build(GameplayContext& g);
    // The start point of the level being started (the first level's when it is unknown).
    static StartPoint StartOfSelectedLevel(const GameplayContext& g);

private:
    static void MakeWeapons(GameplayContext& g);
    static void MakeCamera(GameplayContext& g, float facing);
};
