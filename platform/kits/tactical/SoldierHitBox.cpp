/*
 * Turns a hit on one collider into damage on the soldier's SoldierHealth. Both Damage overloads
 * fetch the health first and do nothing without it, then scale the amount, add it to the per-frame
 * record and pass it on. Awake fills in only the references that were left empty.
 */
#include "platform/kits/tactical/SoldierHitBox.h"

#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/kits/tactical/SoldierHealth.h"
#include "platform/physics/Rigidbody.h"

void SoldierHitBox::Describe(TypeBuilder<SoldierHitBox>& t) {
    t.Op("Damage", static_cast<void (SoldierHitBox::*)(float)>(&SoldierHitBox::Damage));
    t.Field("isHead", &SoldierHitBox::isHead);
    t.Field("damageMultiplyer", &SoldierHitBox::damageMultiplyer);
    t.Field("myRigidBody", &SoldierHitBox::myRigidBody);
    t.Field("myScript", &SoldierHitBox::myScript);
    t.Field("canDoSingleHealthBoxDamage", &SoldierHitBox::canDoSingleHealthBoxDamage);
    t.Field("damageTakenThisFrame", &SoldierHitBox::damageTakenThisFrame);
}

void SoldierHitBox::Awake() {
    if (!myRigidBody) myRigidBody = GetComponent<Rigidbody>();
    if (!myScript) myScript = GetComponentInParent<SoldierHealth>();
}

void SoldierHitBox::Record(float amount) {
    const int frame = Time::frameCount();
    // The total is cleared by the first hit of a new frame, not by a timer, so until then it still
    // shows the last frame that had a hit.
    if (frame != recordFrame) {
        recordFrame = frame;
        damageTakenThisFrame = 0;
    }
    damageTakenThisFrame += amount;
}

void SoldierHitBox::Damage(float damage) {
    SoldierHealth* health = myScript.Get();
    if (!health) return;
    const float scaled = damageMultiplyer * damage;
    Record(scaled);
    health->Damage(scaled, isHead);
}

void SoldierHitBox::Damage(float damage, float force, Vector3 direction) {
    SoldierHealth* health = myScript.Get();
    if (!health) return;
    const float scaled = damageMultiplyer * damage;
    Record(scaled);
    addForceVector = direction.normalized() * force;
    // TakeSingleBoxDamage is asked only when the flag is set; a refusal skips the health damage
    // but neither the record above nor the push below.
    if (!canDoSingleHealthBoxDamage || health->TakeSingleBoxDamage()) health->Damage(scaled, false);
    // Only a ragdoll part moves; a living soldier's parts follow its body.
    Rigidbody* part = myRigidBody.Get();
    if (part && !part->isKinematic) part->AddForce(addForceVector, ForceMode::Impulse);
}
