/*
 * Drops a held prop once, on its first positive damage, by handing its body to physics.
 */
#include "platform/kits/fps/FallingProp.h"

#include "platform/core/GameObject.h"
#include "platform/kits/fps/FpsKitHooks.h"
#include "platform/physics/Rigidbody.h"

void FallingProp::Describe(TypeBuilder<FallingProp>& t) {
    t.Op("ApplyDamage", &FallingProp::ApplyDamage);
    t.Field("body", &FallingProp::body);
    t.Field("fallen", &FallingProp::fallen);
}

void FallingProp::Awake() {
    FpsKitHooks::Current().RunCreated(*this);
    // A body already assigned, for instance by the creation hook, is kept.
    if (!body) body = GetComponent<Rigidbody>();
}

void FallingProp::ApplyDamage(float amount) {
    // A blast faded to zero at its rim does not loosen the prop.
    if (fallen || amount <= 0) return;
    fallen = true;
    body->isKinematic = false;
    body->useGravity = true;
    body->WakeUp();
}
