/*
 * Entering the trigger, taking damage and a direct call all end in Detonate, where exploded lets
 * only the first one through to the blast.
 */
#include "platform/kits/fps/Mine.h"

#include "platform/core/GameObject.h"
#include "platform/kits/fps/FpsKitHooks.h"
#include "platform/kits/fps/FpsPlayer.h"
#include "platform/kits/fps/NpcDamage.h"
#include "platform/physics/Collider.h"

void Mine::Describe(TypeBuilder<Mine>& t) {
    t.Op("ApplyDamage", &Mine::ApplyDamage);
    t.Op("Detonate", &Mine::Detonate);
    t.Field("radius", &Mine::radius);
    t.Field("blastDamage", &Mine::blastDamage);
    t.Field("exploded", &Mine::exploded);
}

void Mine::Awake() {
    FpsKitHooks::Current().RunCreated(*this);
}

void Mine::ApplyDamage(float amount) {
    // Zero, negative and NaN amounts fail this test and leave the mine waiting.
    if (amount > 0) Detonate();
}

void Mine::OnTriggerEnter(Collider& other) {
    if (other.GetComponentInParent<FpsPlayer>() || other.GetComponentInParent<NpcDamage>())
        Detonate();
}

void Mine::Detonate() {
    if (exploded) return;
    // Set before the blast, so that a callback which damages or detonates this mine again returns
    // at once instead of starting a second explosion.
    exploded = true;
    BlastSettings settings{radius, blastDamage, blastForce, true, &transform()};
    collidersReached = Blast::DetonateItself(*this, explosionEffect, explosionSound, settings,
                                             [this](Collider& c, float d, Vector3 v) {
                                                 if (onBlastReach) onBlastReach(*this, c, d, v);
                                             });
}
