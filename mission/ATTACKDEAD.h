#pragma once
// ATTACKDEAD: a hazard that hurts the player on contact: when a body tagged "Player"
// collides with it, the player takes `damage` (no attacker, not melee).
#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"
#include "platform/physics/RaycastHit.h"

class ATTACKDEAD : public Behaviour {
    COMPONENT(ATTACKDEAD)
public:
    static void Describe(TypeBuilder<ATTACKDEAD>& t);

    Ref<GameObject> attack_object;
    float damage = 0;
    RaycastHit hit;
    Ref<Transform> fring_point;

protected:
    void OnCollisionEnter(Collision& collision) override;
};
