/*
 * Damage is subtracted from `health`, and a remainder of exactly zero already destroys the
 * component's own object.
 */
#include "mission/DRONE_HEALTH.h"

#include "platform/core/GameObject.h"

void DRONE_HEALTH::Describe(TypeBuilder<DRONE_HEALTH>& t) {
    t.Op("takedamage", &DRONE_HEALTH::takedamage);
    t.Field("health", &DRONE_HEALTH::health);
}

void DRONE_HEALTH::takedamage(float amount) {
    health -= amount;
    if (health <= 0) Destroy(&gameObject());
}
