#include "platform/kits/fps/ExplosiveObject.h"

#include "platform/core/GameObject.h"
#include "platform/kits/fps/FpsKitHooks.h"
#include "platform/kits/fps/FpsSound.h"
#include "platform/physics/Collider.h"

void ExplosiveObject::Describe(TypeBuilder<ExplosiveObject>& t) {
    t.Op("ApplyDamage", &ExplosiveObject::ApplyDamage);
    t.Op("Detonate", &ExplosiveObject::Detonate);
    t.Field("hitPoints", &ExplosiveObject::hitPoints);
    t.Field("radius", &ExplosiveObject::radius);
    t.Field("blastDamage", &ExplosiveObject::blastDamage);
    t.Field("exploded", &ExplosiveObject::exploded);
}

void ExplosiveObject::Awake() {
    FpsKitHooks::Current().RunCreated(*this);
}

void ExplosiveObject::ApplyDamage(float amount) {
    if (exploded) return;
    hitPoints -= amount;
    if (hitPoints <= 0) Detonate();
}

void ExplosiveObject::Detonate() {
    // Marked first: a chained blast reaching this object again finds it exploded.
    if (exploded) return;
    exploded = true;
    const Vector3 center = transform().position();
    if (explosionEffect)
        Object::Destroy(Object::Instantiate(explosionEffect, center, Quaternion::identity()), 5);
    FpsSound::PlayAt(explosionSound, center);
    // Gone from the world before its own blast: a chained explosion does not reach it.
    for (auto& own : GetComponentsInChildren<Collider>()) own->enabled = false;
    BlastSettings settings{radius, blastDamage, blastForce, true, &transform()};
    collidersReached = Blast::Detonate(center, settings, [this](Collider& c, float d, Vector3 v) {
        if (onBlastReach) onBlastReach(*this, c, d, v);
    });
    Object::Destroy(&gameObject());
}
