/*
 * Damage drains `health`, and the hit that leaves none shows the effect and calls blast for the
 * break-up and delayed removal.
 */
#include "mission/DRONEDEAD.h"

#include "mission/DroneBreakUp.h"

void DRONEDEAD::Describe(TypeBuilder<DRONEDEAD>& t) {
    t.Op("takedamage", &DRONEDEAD::takedamage);
    t.Op("blast", &DRONEDEAD::blast);
    t.Field("health", &DRONEDEAD::health)
        .Field("particlsystem", &DRONEDEAD::particlsystem)
        .Field("drone", &DRONEDEAD::drone)
        .Field("parts", &DRONEDEAD::parts);
}

void DRONEDEAD::takedamage(float amount) {
    health -= amount;
    if (health > 0) return;
    particlsystem->SetActive(true);
    blast();
}

// Registered as an operation too; called directly, it skips the effect.
void DRONEDEAD::blast() {
    DroneBreakUp::Loosen(parts, kParts);
    Destroy(drone, kRemoveAfter);
}
