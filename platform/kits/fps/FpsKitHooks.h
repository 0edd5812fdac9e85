#pragma once
// First-person kit: the player (FpsPlayer with its damage step, FpsMovement, FpsInput,
// FpsCameraControl, FpsLook, DamageRelay), its weapons (FpsWeapon, WeaponInventory), the
// kit's NPCs (NpcAi, NpcDamage, LocationDamage, BodyRemoval), props and blasts
// (ExplosiveObject, Mine, BreakableObject, FallingProp, Blast), arrows (ArrowProjectile)
// and the hit marker (HitMarker). The rocket launcher lives beside it in kits/rocket.
//
// The kit holds mechanics only. Wherever a game adds a rule inside a kit step, the
// component offers a std::function slot named on<Step>; an empty slot is skipped. A game
// fills the slots of every instance from the class-level creation hooks kept here, which
// run first thing in the component's Awake (so prefab-spawned NPCs and bodies get them
// too). The module is per engine: a fresh engine starts with no rules installed.
#include <functional>
#include <typeindex>
#include <unordered_map>

#include "platform/core/Component.h"
#include "platform/core/Engine.h"
#include "platform/core/EngineModule.h"

class FpsKitHooks : public EngineModule {
public:
    // The current engine's hooks.
    static FpsKitHooks& Current() { return Engine::Current().Module<FpsKitHooks>(); }

    // Installs the hook run when a kit component of type T is created (one per type).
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

    // The game's sound switch: kit sounds play only while it returns 1 (no switch: always).
    std::function<int()> soundSwitch;
    bool SoundOn() const { return !soundSwitch || soundSwitch() == 1; }

private:
    std::unordered_map<std::type_index, std::function<void(Component&)>> created;
};
