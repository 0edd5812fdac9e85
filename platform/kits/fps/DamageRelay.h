#pragma once
// DamageRelay: hands an amount of damage to the player on its object (or a parent),
// with no attacker and not melee; for hazards that only know an amount.
#include "platform/core/Behaviour.h"

class FpsPlayer;

class DamageRelay : public Behaviour {
public:
    COMPONENT(DamageRelay)
public:
    static void Describe(TypeBuilder<DamageRelay>& t);

    Ref<FpsPlayer> player;

    void ApplyDamage(float amount);

protected:
    void Awake() override;
};
