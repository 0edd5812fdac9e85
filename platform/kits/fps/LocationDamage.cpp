/*
 * Passes a hit on to npcDamage with the amount scaled and the struck body filled in, so hit points
 * are kept in one place however many parts can be hit.
 */
#include "platform/kits/fps/LocationDamage.h"

#include "platform/kits/fps/FpsKitHooks.h"
#include "platform/kits/fps/NpcDamage.h"
#include "platform/physics/Rigidbody.h"

void LocationDamage::Describe(TypeBuilder<LocationDamage>& t) {
    t.Field("damageMultiplier", &LocationDamage::damageMultiplier);
    t.Field("npcDamage", &LocationDamage::npcDamage);
}

void LocationDamage::Awake() {
    FpsKitHooks::Current().RunCreated(*this);
    if (!npcDamage) npcDamage = GetComponentInParent<NpcDamage>();
}

void LocationDamage::ApplyDamage(float damage, Vector3 direction, Vector3 attackerPosition,
                                 Transform* attacker, bool isPlayer, bool isExplosion,
                                 Rigidbody* hitBody, float bodyForce) {
    // A body named by the caller wins. If this object has none either, it stays null.
    if (!hitBody) hitBody = GetComponent<Rigidbody>().Get();
    npcDamage->ApplyDamage(damage * damageMultiplier, direction, attackerPosition, attacker,
                           isPlayer, isExplosion, hitBody, bodyForce);
}
