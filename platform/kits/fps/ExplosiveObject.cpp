/*
 * Turns lost hit points, or a direct Detonate call, into one blast. The exploded flag guards both
 * entries, which also ends chains between explosives that reach each other.
 */
#include "platform/kits/fps/ExplosiveObject.h"

#include "platform/core/GameObject.h"
#include "platform/kits/fps/FpsKitHooks.h"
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
    // Fields go in declaration order. The damage counts as the player's whatever set the object
    // off, and its own transform is the source, so the blast skips it.
    BlastSettings settings{radius, blastDamage, blastForce, true, &transform()};
    collidersReached = Blast::DetonateItself(*this, explosionEffect, explosionSound, settings,
                                             [this](Collider& c, float d, Vector3 v) {
                                                 // Looked up for each collider, so the rule may be
                                                 // left empty.
                                                 if (onBlastReach) onBlastReach(*this, c, d, v);
                                             });
}
