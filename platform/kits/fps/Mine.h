#pragma once
// Mine: a buried charge. It goes off when the player or a kit NPC enters its trigger
// volume (the mine's object needs a trigger collider) or when shot, with a Blast around
// it (onBlastReach sees every collider reached); then the mine goes.
#include <functional>

#include "platform/core/Behaviour.h"
#include "platform/core/Prefab.h"
#include "platform/kits/fps/Blast.h"
#include "platform/media/AudioClip.h"

class Mine : public Behaviour {
public:
    COMPONENT(Mine)
public:
    static void Describe(TypeBuilder<Mine>& t);

    float radius = 5, blastDamage = 150, blastForce = 12;
    bool exploded = false;
    Prefab explosionEffect;
    AudioClipRef explosionSound;
    int collidersReached = 0;

    std::function<void(Mine&, Collider&, float damage, Vector3 direction)> onBlastReach;

    // Any damage sets the mine off.
    void ApplyDamage(float amount);
    void Detonate();

protected:
    void Awake() override;
    void OnTriggerEnter(Collider& other) override;
};
