#pragma once
// First-person kit: the player (FpsPlayer with its damage step, FpsMovement, FpsInput,
// FpsCameraControl, FpsLook, DamageRelay), its weapons (FpsWeapon, WeaponInventory), the
// kit's NPCs (NpcAi, NpcDamage, LocationDamage, BodyRemoval), props and blasts
// (ExplosiveObject, Mine, BreakableObject, FallingProp, Blast), arrows (ArrowProjectile)
// and the hit marker (HitMarker). The rocket launcher lives beside it in kits/rocket.
//
// The kit holds mechanics only. Wherever a game adds a rule inside a kit step, the
// component offers a std::function slot named on<Step>; an empty slot is skipped. A game
// fills the slots of every instance from the creation hooks kept here (KitCreationHooks).
#include <functional>

#include "platform/core/Engine.h"
#include "platform/kits/KitCreationHooks.h"

class FpsKitHooks : public KitCreationHooks {
public:
    // The current engine's hooks.
    static FpsKitHooks& Current() { return Engine::Current().Module<FpsKitHooks>(); }

    // The game's sound switch: kit sounds play only while it returns 1 (no switch: always).
    std::function<int()> soundSwitch;
    bool SoundOn() const { return !soundSwitch || soundSwitch() == 1; }
};
