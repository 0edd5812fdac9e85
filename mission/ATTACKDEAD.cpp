/*
 * Applies `damage` to the FpsPlayer of the object that collided, once per OnCollisionEnter call.
 */
#include "mission/ATTACKDEAD.h"

#include "platform/kits/fps/FpsPlayer.h"
#include "platform/physics/Collision.h"

void ATTACKDEAD::Describe(TypeBuilder<ATTACKDEAD>& t) {
    t.Field("attack_object", &ATTACKDEAD::attack_object)
        .Field("damage", &ATTACKDEAD::damage)
        .Field("fring_point", &ATTACKDEAD::fring_point);
}

void ATTACKDEAD::OnCollisionEnter(Collision& collision) {
    GameObject* other = collision.gameObject.Get();
    // The null test comes first because the tag is read through the pointer.
    if (!other || !other->CompareTag("Player")) return;
    other->GetComponent<FpsPlayer>()->ApplyDamage(damage, nullptr, false);
}
