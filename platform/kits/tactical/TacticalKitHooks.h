#pragma once
// Tactical kit: soldiers that take cover, peek and fire volleys. A soldier is one object
// carrying SoldierBaseAI (the brain), SoldierTarget (who it fights and whether it is
// aware of them), SoldierGun (volleys of ray-cast rounds from the muzzle),
// SoldierAnimation (crouch pose; it lowers the hit boxes), SoldierHealth (shields,
// health, death), SoldierAimRotation (turns toward the enemy), a NavAgent and its
// behaviours: SkirmishBehaviour (combat: moves between CoverPoints around targetVector)
// and FormationFollower (idle: keeps a slot beside its SquadCaptain). The visible body
// with its SoldierHitBoxes and ragdoll parts is a separate object that follows the
// soldier and stays behind, as a ragdoll, when the soldier dies.
//
// A soldier's round: SoldierTarget checks sight a few times a second; once aware, the
// base AI runs its combat behaviours; the gun starts a volley (after all per-frame work)
// when nothing holds it; each round is a ray that stops at the first wall, hit box or
// Damageable. A hit box scales the damage into SoldierHealth::Damage, which may end in
// DeathCheck -> KillAI (ragdoll) -> SoldierBaseAI::KillAI ("OnAIDeath", body removal).
//
// The kit holds mechanics only. Wherever a game adds a rule inside a kit step, the
// component offers a std::function slot named on<Step>; an empty slot is skipped. A game
// fills the slots of every instance from the creation hooks kept here (KitCreationHooks).
#include "platform/core/Engine.h"
#include "platform/kits/KitCreationHooks.h"

class TacticalKitHooks : public KitCreationHooks {
public:
    // The current engine's hooks.
    static TacticalKitHooks& Current() { return Engine::Current().Module<TacticalKitHooks>(); }
};
