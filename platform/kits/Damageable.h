#pragma once
// Damageable: anything a kit's weapon can hurt that is not one of the kit's own bodies
// (the first-person player, a test dummy). A component implements it next to Behaviour;
// shooters find it on the object they hit, or on one of its parents, with FindDamageable.
#include "platform/core/GameObject.h"

class Transform;

class Damageable {
public:
    virtual ~Damageable() = default;
    // Takes `amount` hit points; `attacker` is the shooter's transform, null when unknown.
    virtual void ApplyDamage(float amount, Transform* attacker) = 0;
};

// The first live component implementing Damageable on the object or its parents, or null.
inline Damageable* FindDamageable(GameObject& object) {
    for (Transform* t = &object.transform(); t; t = t->parent())
        for (const auto& component : t->gameObject().Components())
            if (auto* target = ComponentCast<Damageable>(component.get());
                target && component->IsAlive())
                return target;
    return nullptr;
}
