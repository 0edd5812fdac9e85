/*
 * Turns the positions of player and target into a distance label and an arrow angle, with the
 * fields carrying the result from FixedUpdate to Update.
 */
#include "mission/TargetDirectionIndicator.h"

#include "mission/ScreenAngle.h"

void TargetDirectionIndicator::Describe(TypeBuilder<TargetDirectionIndicator>& t) {
    using T = TargetDirectionIndicator;
    t.StaticField("instance", &instance)
        .Field("targetpos", &T::targetpos)
        .Field("player", &T::player)
        .Field("direction", &T::direction)
        .Field("distancText", &T::distancText)
        .Field("distance", &T::distance)
        .Field("dist", &T::dist)
        .Field("rot", &T::rot);
}

void TargetDirectionIndicator::Awake() {
    instance = this;
}

void TargetDirectionIndicator::FixedUpdate() {
    const Vector3 from = player->position();
    const Vector3 to = targetpos->position();
    distance = Vector3::Distance(from, to);
    // The cast drops the fraction, so a distance of 12.9 shows as "12m".
    dist = static_cast<int>(distance);
    distancText->text = std::to_string(dist) + "m";
    const ScreenAngle angle = ScreenAngle::Measure(from, to, transform());
    relativePos = angle.relativePos;
    rotation = angle.rotation;
    rot = angle.rot;
}

void TargetDirectionIndicator::Update() {
    // With rot at 250 the arrow is turned to 250 - 200 = 50 degrees about z.
    direction->transform().SetLocalRotation(Quaternion::Euler(0, 0, rot - kArrowOffset));
}
