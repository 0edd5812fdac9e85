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
// fills the slots of every instance from the class-level creation hooks kept here, which
// run first thing in the component's Awake (so prefab-spawned soldiers get them too).
// The module is per engine: a fresh engine starts with no rules installed.
#include <functional>
#include <typeindex>
#include <unordered_map>

#include "platform/core/Component.h"
#include "platform/core/Engine.h"
#include "platform/core/EngineModule.h"

class TacticalKitHooks : public EngineModule {
public:
    // The current engine's hooks.
    static TacticalKitHooks& Current() { return Engine::Current().Module<TacticalKitHooks>(); }

    // Installs the hook run when a kit component of type T is created (one per type; an
    // empty function removes it).
    template <class T>
    void OnCreated(std::function<void(T&)> hook) {
        if (!hook) {
            created.erase(std::type_index(typeid(T)));
            return;
        }
        created[std::type_index(typeid(T))] = [hook = std::move(hook)](Component& c) {
            hook(static_cast<T&>(c));
        };
    }
    // Runs the creation hook of T on a new component, if one is installed.
    template <class T>
    void RunCreated(T& component) const {
        if (auto found = created.find(std::type_index(typeid(T))); found != created.end())
            found->second(component);
    }

private:
    std::unordered_map<std::type_index, std::function<void(Component&)>> created;
};
