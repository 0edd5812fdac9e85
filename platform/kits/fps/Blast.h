#pragma once
// Blast: the explosion shared by explosive objects, mines and rockets. Every solid collider
// with a point within `radius` of the centre is reached once, with the damage faded
// linearly by its distance: first the hook sees it, then the kit hurts what it carries (a
// kit NPC or the player once per blast however many of their colliders are reached; other
// explosives, mines, breakables and falling props) and pushes its rigid body away.
#include <functional>

#include "platform/core/Prefab.h"
#include "platform/math/Vector3.h"
#include "platform/media/AudioClip.h"

class Collider;
class Component;
class Transform;

struct BlastSettings {
    float radius = 6;
    float damage = 100;
    float force = 10;
    bool byPlayer = true;               // whether kit NPCs count the damage as the player's
    const Transform* source = nullptr;  // the exploding object: it is not reached
};

class Blast {
public:
    // The game's hook per collider reached: the collider, the faded damage, the direction
    // from the centre.
    using ReachHook = std::function<void(Collider&, float damage, Vector3 direction)>;

    // Explodes at `center`; returns the number of colliders reached.
    static int Detonate(Vector3 center, const BlastSettings& settings, const ReachHook& onReach);
    // An object blowing itself up (explosives, mines): the effect (left 5 s) and the sound
    // at its place, its own colliders off so a chained blast does not reach it, the blast,
    // then the object is destroyed. Returns the number of colliders reached.
    static int DetonateItself(Component& self, const Prefab& effect, const AudioClipRef& sound,
                              const BlastSettings& settings, const ReachHook& onReach);
};
