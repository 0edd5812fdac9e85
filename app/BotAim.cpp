#include "app/BotAim.h"

#include <algorithm>
#include <cmath>

#include "app/BotHands.h"
#include "platform/core/Transform.h"
#include "platform/math/Mathf.h"

namespace {

constexpr float kDegrees = 57.29577951f;

// A gain sample only from a deflection well clear of the dead zone, within sane bounds.
void LearnAxis(float& gain, float axis, float turned, float deadZone) {
    if (std::fabs(axis) < std::max(0.25f, deadZone * 2)) return;
    const float sample = turned / axis;
    if (sample < 0.05f || sample > 100) return;
    gain = 0.5f * gain + 0.5f * sample;
}

// A gain sample from a smallest deflection, from the axis that carried most of it.
void LearnNudgeAxis(float& gain, float axis, float turned, float nudge) {
    if (std::fabs(axis) < 0.3f * nudge) return;
    const float sample = turned / axis;
    if (sample < 0.05f || sample > 100) return;
    gain = gain > 0 ? 0.5f * gain + 0.5f * sample : sample;
}

}  // namespace

Vector2 BotAim::Angles(Vector3 direction) {
    const Vector3 d = direction.normalized();
    return {std::atan2(d.x, d.z) * kDegrees, std::asin(std::clamp(d.y, -1.0f, 1.0f)) * kDegrees};
}

float BotAim::AngleTo(const Transform& view, Vector3 point) {
    const Vector3 toPoint = point - view.position();
    if (toPoint.sqrMagnitude() <= 0) return 0;
    return Vector3::Angle(view.forward(), toPoint);
}

void BotAim::Learn(const Transform& view) {
    const Vector2 now = Angles(view.forward());
    if (commanded) {
        LearnAxis(learnedGain.x, lastAxes.x, Mathf::DeltaAngle(lastAngles.x, now.x), 0.1f);
        LearnAxis(learnedGain.y, lastAxes.y, now.y - lastAngles.y, 0.1f);
        if (lastNudge > 0) {
            LearnNudgeAxis(nudgeGain.x, lastAxes.x, Mathf::DeltaAngle(lastAngles.x, now.x),
                           lastNudge);
            LearnNudgeAxis(nudgeGain.y, lastAxes.y, now.y - lastAngles.y, lastNudge);
        }
    }
    lastAngles = now;
}

void BotAim::Command(Vector2 error, BotHands& hands, float within) {
    const float size = error.magnitude();
    const float precision = Precision(hands);
    if (size <= (within > 0 ? std::min(within, precision) : precision)) {
        Stop(hands);
        return;
    }
    // Ease in, within the turn limit.
    float step = std::min(size * settings.easing, settings.turnLimit);
    if (size < 4 * settings.tolerance) step = size;
    const Vector2 turn = error * (step / size);
    Vector2 axes{turn.x / learnedGain.x, turn.y / learnedGain.y};
    const float length = axes.magnitude();
    if (length > 1) axes = axes / length;
    const float deadZone = hands.lookDeadZone();
    if (deadZone <= 0 || axes.magnitude() > deadZone) {
        Deflect(axes, hands);
        lastNudge = 0;
        return;
    }
    // A deflection inside the stick's dead zone turns nothing: nudge just past it, or
    // split an error narrower than one nudge into two.
    const float nudge = std::min(1.0f, deadZone * 1.05f);
    const Vector2 split = SplitNudge(error, nudge);
    Deflect(split.sqrMagnitude() > 0 ? split : axes.normalized() * nudge, hands);
    lastNudge = nudge;
}

Vector2 BotAim::NudgeGain() const {
    return {nudgeGain.x > 0 ? nudgeGain.x : learnedGain.x,
            nudgeGain.y > 0 ? nudgeGain.y : learnedGain.y};
}

Vector2 BotAim::SplitNudge(Vector2 error, float nudge) const {
    // In deflection space the two nudges are chords of a circle of the nudge's size that
    // meet at the error; the second then points along what is left, and a single nudge
    // finishes it. An error close to a nudge is left to that single nudge.
    const Vector2 gain = NudgeGain();
    const Vector2 want{error.x / gain.x, error.y / gain.y};
    const float length = want.magnitude();
    if (length <= 0 || length >= 0.9f * nudge) return {};
    const Vector2 across{-want.y / length, want.x / length};
    const float reach = std::sqrt(nudge * nudge - 0.25f * length * length);
    return want * 0.5f + across * reach;
}

void BotAim::Deflect(Vector2 axes, BotHands& hands) {
    hands.Look(axes);
    lastAxes = axes;
    commanded = true;
}

float BotAim::Toward(const Transform& view, Vector3 point, BotHands& hands, float within) {
    const Vector3 toPoint = point - view.position();
    if (toPoint.sqrMagnitude() <= 0) {
        Learn(view);
        Stop(hands);
        return 0;
    }
    return TowardAngles(view, Angles(toPoint), hands, within);
}

float BotAim::TowardAngles(const Transform& view, Vector2 want, BotHands& hands, float within) {
    Learn(view);
    const Vector2 have = Angles(view.forward());
    const Vector2 error{Mathf::DeltaAngle(have.x, want.x), want.y - have.y};
    Command(error, hands, within);
    return error.magnitude();
}

float BotAim::Precision(const BotHands& hands) const {
    // The smallest turn a deflection just past the dead zone makes; half of it is as
    // close as the stick can bring the view.
    const float minimum = hands.lookDeadZone() * 1.05f * std::min(learnedGain.x, learnedGain.y);
    return std::max(settings.tolerance, 0.5f * minimum);
}

void BotAim::Stop(BotHands& hands) {
    hands.Look({0, 0});
    lastAxes = {0, 0};
    lastNudge = 0;
    commanded = false;
}
