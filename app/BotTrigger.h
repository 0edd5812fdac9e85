#pragma once
// BotTrigger: trigger discipline. The bot fires only when the ray through the crosshair
// (the main camera's forward, as the weapon casts it) meets a living enemy, the weapon
// is ready (not reloading, a round in the magazine, its fire interval over) and the fire
// control is not already held. Aiming at a head it waits a little for the head to come
// under the crosshair before it settles for the body. It reloads on an empty magazine,
// and tops up a half-empty one while nobody is in sight; it zooms the scope for far
// targets and sets the zoom slider by the distance.
//
// Playing as a person (TrustAim) it trusts its hands instead of the ray: it fires once the
// crosshair is on the point it aims at, so a shaky aim misses.
#include "platform/core/Ref.h"

class GameObject;

class BotHands;
class BotTargets;
class FpsPlayer;
class FpsWeapon;
class Transform;
struct BotSighting;

struct BotTriggerSettings {
    float zoomDistance = 25;   // metres: nearer targets are shot unzoomed
    int headPatience = 20;     // frames on the body before a head aim settles for it
    int controlCooldown = 20;  // frames between zoom and reload presses
};

class BotTrigger {
public:
    enum class Action { None, Fired, Reloaded, Zoomed };
    explicit BotTrigger(BotTriggerSettings settings = {}) : settings(settings) {}

    // Decides this frame's trigger work; an action uses the pointer, so the bot does not
    // also turn in that frame.
    Action Step(const Transform& view, const BotSighting& sighting, const BotTargets& targets,
                FpsPlayer& player, BotHands& hands);
    // Fires within `degrees` of the aimed point, whatever the ray meets; 0: only on a ray
    // that meets an enemy.
    void TrustAim(float degrees) { firesWithin = degrees; }
    // How often the bot pressed fire.
    int shotsPressed() const { return pressed; }
    // Whether the bot's last round went to that enemy's head, lately enough to have
    // killed it (for the families whose death does not tell).
    bool KilledByHeadShot(const GameObject* enemy) const;

private:
    bool Ready(const FpsWeapon& weapon) const;
    Action Reload(const FpsWeapon& weapon, bool idle, BotHands& hands);
    Action Zoom(const FpsPlayer& player, const FpsWeapon& weapon, float distance, BotHands& hands);
    // Whether the crosshair is where the shot should go; sets what the round will strike.
    bool OnAim(const Transform& view, const BotSighting& sighting, const BotTargets& targets,
               const FpsWeapon& weapon);
    Action Fire(BotHands& hands);

    BotTriggerSettings settings;
    float firesWithin = 0;
    int frame = 0;
    int lastControlFrame = -1000;
    int bodyFrames = 0;
    double lastPressTime = 0;
    int pressed = 0;
    float lastZoomValue = -1;
    const GameObject* lastShotAt = nullptr;  // compared only, never followed
    bool lastShotHead = false;
    const GameObject* aimedAt = nullptr;  // what the round about to be fired will strike
    bool aimedHead = false;
    int lastShotFrame = -1000;
};
