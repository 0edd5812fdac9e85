#pragma once
// BotAim: turns the view toward a point the way a thumb on the look stick does: a
// deflection each frame, never more than the per-frame turn limit, easing in as the
// crosshair nears the point. It does not know how far a deflection turns the camera in
// a given scene; it starts from a guess and learns the gain of each axis from how far the
// view really turned in the frames before.
#include "platform/math/Vector2.h"
#include "platform/math/Vector3.h"

class BotHands;
class Transform;

struct BotAimSettings {
    float turnLimit = 1.8f;   // degrees per frame
    float easing = 0.55f;     // share of the remaining angle turned in one frame
    float tolerance = 0.04f;  // degrees: close enough to stop turning
    float initialGain = 2;    // degrees per frame at full deflection, a first guess
};

class BotAim {
public:
    explicit BotAim(BotAimSettings settings = {}) : settings(settings) {}

    // One frame of turning toward `point` until the view is within `within` degrees of it
    // (0: as close as the stick's smallest turn allows); returns the angle left (degrees)
    // before the turn.
    float Toward(const Transform& view, Vector3 point, BotHands& hands, float within = 0);
    // One frame of turning toward a heading (yaw right, pitch up, degrees); returns the
    // angle left before the turn.
    float TowardAngles(const Transform& view, Vector2 want, BotHands& hands, float within = 0);
    // Lets the stick go (and remembers that nothing was asked of the view).
    void Stop(BotHands& hands);

    // Degrees between the view's forward direction and the direction to `point`.
    static float AngleTo(const Transform& view, Vector3 point);
    // (yaw right, pitch up) of a direction, degrees.
    static Vector2 Angles(Vector3 direction);
    Vector2 gain() const { return learnedGain; }
    // How close (degrees) the view can be brought with these hands.
    float Precision(const BotHands& hands) const;
    const BotAimSettings& Settings() const { return settings; }

private:
    void Learn(const Transform& view);
    void Command(Vector2 error, BotHands& hands, float within);
    // The first of two smallest deflections whose turns add up to `error`, or zero when the
    // error is too wide for two.
    Vector2 SplitNudge(Vector2 error, float nudge) const;
    Vector2 NudgeGain() const;
    void Deflect(Vector2 axes, BotHands& hands);

    BotAimSettings settings;
    Vector2 learnedGain{settings.initialGain, settings.initialGain};
    // Gain at the smallest deflections, where the game's input curve gives less than at
    // larger ones; zero on an axis until a nudge has been seen.
    Vector2 nudgeGain;
    Vector2 lastAxes;
    float lastNudge = 0;  // the size of last frame's deflection when it was a smallest one
    Vector2 lastAngles;
    bool commanded = false;
};
