#pragma once
// ExplosiveObject: a prop (a barrel, a gas tank) that explodes once its hit points run out:
// the explosion effect and sound at its place, a Blast around it (onBlastReach sees every
// collider reached), then the object goes. Explosives in the blast chain.
#include <functional>

#include "platform/core/Behaviour.h"
#include "platform/core/Prefab.h"
#include "platform/kits/fps/Blast.h"
#include "platform/media/AudioClip.h"

class ExplosiveObject : public Behaviour {
public:
    COMPONENT(ExplosiveObject)
public:
    static void Describe(TypeBuilder<ExplosiveObject>& t);

    float hitPoints = 20;
    float radius = 8, blastDamage = 200, blastForce = 15;
    bool exploded = false;
    Prefab explosionEffect;  // left 5 s
    AudioClipRef explosionSound;
    int collidersReached = 0;

    // Game rule for each collider the blast reaches (collider, faded damage, direction).
    std::function<void(ExplosiveObject&, Collider&, float damage, Vector3 direction)> onBlastReach;

    // The prop damage entry (amount only).
    void ApplyDamage(float amount);
    void Detonate();

protected:
    void Awake() override;
};
