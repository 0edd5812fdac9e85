/*
 * Passes the shooter's position through ScreenAngle and turns the result into the arrow's local
 * rotation.
 */
#include "mission/hitDirection.h"

#include "mission/ScreenAngle.h"

void hitDirection::Describe(TypeBuilder<hitDirection>& t) {
    t.Op("showHitDirection", &hitDirection::showHitDirection);
    t.StaticField("instance", &instance)
        .Field("target", &hitDirection::target)
        .Field("direction", &hitDirection::direction)
        .Field("rot", &hitDirection::rot);
}

void hitDirection::Awake() {
    // The object that woke last is the one callers reach.
    instance = this;
}

void hitDirection::showHitDirection(Ref<Transform> enemy, bool show) {
    const ScreenAngle angle =
        ScreenAngle::Measure(target->position(), enemy->position(), transform());
    relativePos = angle.relativePos;
    rotation = angle.rotation;
    rot = angle.rot;
    // The sign is flipped: a rot of 90 gives a z rotation of -90.
    direction->transform().SetLocalRotation(Quaternion::Euler(0, 0, -rot));
    direction->gameObject().SetActive(show);
}
