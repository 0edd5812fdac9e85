#pragma once
// LocationDamage: a body part of a kit NPC (a limb or head collider) that passes the
// damage it takes, times damageMultiplier, to the NPC's NpcDamage, naming its own rigid
// body as the part that was hit.
#include "platform/core/Behaviour.h"
#include "platform/math/Vector3.h"

class NpcDamage;
class Rigidbody;

class LocationDamage : public Behaviour {
public:
    COMPONENT(LocationDamage)
public:
    static void Describe(TypeBuilder<LocationDamage>& t);

    float damageMultiplier = 1;
    Ref<NpcDamage> npcDamage;  // found in the parents when empty

    // The same entry as NpcDamage::ApplyDamage.
    void ApplyDamage(float damage, Vector3 direction, Vector3 attackerPosition, Transform* attacker,
                     bool isPlayer, bool isExplosion, Rigidbody* hitBody = nullptr,
                     float bodyForce = 0);

protected:
    void Awake() override;
};
