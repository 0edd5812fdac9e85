/*
 * Counts damage down to a single break, which swaps the prop for its broken version. Without a
 * brokenObject the prop only plays its sound and goes, and brokenInstance stays empty.
 */
#include "platform/kits/fps/BreakableObject.h"

#include "platform/kits/fps/FpsKitHooks.h"
#include "platform/kits/fps/FpsSound.h"
#include "platform/physics/Rigidbody.h"

void BreakableObject::Describe(TypeBuilder<BreakableObject>& t) {
    t.Op("ApplyDamage", &BreakableObject::ApplyDamage);
    t.Field("hitPoints", &BreakableObject::hitPoints);
    t.Field("broken", &BreakableObject::broken);
    t.Field("brokenInstance", &BreakableObject::brokenInstance);
}

void BreakableObject::Awake() {
    FpsKitHooks::Current().RunCreated(*this);
}

void BreakableObject::ApplyDamage(float amount) {
    if (broken) return;
    hitPoints -= amount;
    // Reaching exactly zero breaks it: 10 hit points survive a hit of 4, then break on a hit of 6.
    if (hitPoints <= 0) Break();
}

void BreakableObject::Break() {
    // Set first, so further damage to this object is ignored.
    broken = true;
    const Vector3 center = transform().position();
    FpsSound::PlayAt(breakSound, center);
    if (brokenObject) {
        GameObject* pieces = Object::Instantiate(brokenObject, center, transform().rotation());
        brokenInstance = pieces;
        for (auto& piece : pieces->GetComponentsInChildren<Rigidbody>())
            piece->AddExplosionForce(breakForce, center, 0, 0, ForceMode::Impulse);
    }
    Object::Destroy(&gameObject());
}
