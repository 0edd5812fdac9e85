/*
 * Damage drains `health`, and at zero or below ondead shows the effect, loosens the bodies and
 * schedules the drone's removal.
 */
#include "mission/ENTERDEAD.h"

#include "mission/DroneBreakUp.h"

void ENTERDEAD::Describe(TypeBuilder<ENTERDEAD>& t) {
    t.Op("takedamage", &ENTERDEAD::takedamage);
    t.Op("ondead", &ENTERDEAD::ondead);
    t.Field("drone", &ENTERDEAD::drone)
        .Field("particle", &ENTERDEAD::particle)
        .Field("rb", &ENTERDEAD::rb)
        .Field("health", &ENTERDEAD::health)
        .Field("canfall", &ENTERDEAD::canfall)
        .Field("body", &ENTERDEAD::body)
        .Field("index", &ENTERDEAD::index);
}

void ENTERDEAD::takedamage(float amount) {
    health -= amount;
    if (health <= 0) ondead();
}

// Also registered as an operation, so it can run without any damage and leaves `health` untouched.
void ENTERDEAD::ondead() {
    particle->SetActive(true);
    DroneBreakUp::Loosen(body, kBodies);
    Destroy(drone, kRemoveAfter);
}
