#pragma once
// RocketLauncher: launches rockets (Rocket) from its muzzle along the main camera's view;
// each explodes through the kit's Blast where it hits. Its crosshair display can be
// switched off (a paused or finished game) and on again.
#include <functional>

#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"
#include "platform/core/Prefab.h"
#include "platform/kits/fps/Blast.h"
#include "platform/media/AudioClip.h"

class Rocket;

class RocketLauncher : public Behaviour {
public:
    COMPONENT(RocketLauncher)
public:
    static void Describe(TypeBuilder<RocketLauncher>& t);

    // The rocket body; a plain one (a Rocket on an empty object) when not set.
    Prefab rocketPrefab;
    Prefab explosionEffect;
    Ref<Transform> muzzle;  // this object when empty
    float rocketSpeed = 40, rocketLifetime = 6;
    float blastRadius = 7, blastDamage = 250, blastForce = 20;
    AudioClipRef launchSound;
    Ref<GameObject> crosshair;
    bool crosshairOn = true;
    int rocketsLaunched = 0;

    // Game rule for each collider a rocket's blast reaches.
    std::function<void(RocketLauncher&, Collider&, float damage, Vector3 direction)> onBlastReach;

    Rocket* Launch();
    void LaunchByName() { Launch(); }
    // Switches the crosshair display off or on.
    void SetCrosshair(bool on);

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void ShowCrosshair() const;
    Vector3 AimDirection(const Transform& from) const;
    Transform* Shooter() const;
};
