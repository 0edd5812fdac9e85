/*
 * Creates rockets at the muzzle and controls the crosshair object. Launch takes the aim from the
 * main camera, builds the body, and copies speed, lifetime and blast values into the Rocket, so
 * later changes to those fields affect only later launches. The crosshair shows when crosshairOn
 * is set and the launcher is active and enabled; ShowCrosshair applies that rule after either
 * changes.
 */
#include "platform/kits/rocket/RocketLauncher.h"

#include "platform/kits/fps/FpsCameraControl.h"
#include "platform/kits/fps/FpsKitHooks.h"
#include "platform/kits/fps/FpsPlayer.h"
#include "platform/kits/fps/FpsSound.h"
#include "platform/kits/rocket/Rocket.h"
#include "platform/media/AudioSource.h"
#include "platform/media/Camera.h"

void RocketLauncher::Describe(TypeBuilder<RocketLauncher>& t) {
    t.Op("Launch", &RocketLauncher::LaunchByName);
    t.Op("SetCrosshair", &RocketLauncher::SetCrosshair);
    t.Field("muzzle", &RocketLauncher::muzzle);
    t.Field("crosshair", &RocketLauncher::crosshair);
    t.Field("crosshairOn", &RocketLauncher::crosshairOn);
    t.Field("rocketsLaunched", &RocketLauncher::rocketsLaunched);
}

void RocketLauncher::Awake() {
    FpsKitHooks::Current().RunCreated(*this);
}

void RocketLauncher::OnEnable() {
    ShowCrosshair();
}

void RocketLauncher::OnDisable() {
    // Hides the display but leaves crosshairOn alone, so OnEnable brings back the last choice.
    if (crosshair) crosshair->SetActive(false);
}

void RocketLauncher::SetCrosshair(bool on) {
    crosshairOn = on;
    ShowCrosshair();
}

void RocketLauncher::ShowCrosshair() const {
    if (crosshair) crosshair->SetActive(crosshairOn && isActiveAndEnabled());
}

// The rocket starts at the muzzle but flies parallel to the camera's view, not towards the point
// under the crosshair. Without a main camera it follows the muzzle's own forward axis.
Vector3 RocketLauncher::AimDirection(const Transform& from) const {
    Camera* main = Camera::main();
    return main ? main->transform().forward() : from.forward();
}

// Picks the transform the rocket's ray is told to ignore: first a player above this object, then
// the main camera control's playerObj, and last the root of this hierarchy, so there is a result
// in each case.
Transform* RocketLauncher::Shooter() const {
    if (auto player = GetComponentInParent<FpsPlayer>()) return &player->transform();
    if (FpsCameraControl* control = FpsCameraControl::OfMainCamera(); control && control->playerObj)
        return &control->playerObj->transform();
    return &transform().root();
}

Rocket* RocketLauncher::Launch() {
    const Transform& from = muzzle ? *muzzle : transform();
    const Vector3 direction = AimDirection(from);
    const Quaternion facing = Quaternion::LookRotation(direction);
    GameObject* body = rocketPrefab ? Object::Instantiate(rocketPrefab, from.position(), facing)
                                    : GameObject::Create("Rocket");
    if (!rocketPrefab) body->transform().SetPositionAndRotation(from.position(), facing);
    Rocket* rocket = body->GetComponent<Rocket>().Get();
    // A prefab without a Rocket component gets one here, as does the plain body, so the settings
    // below have a place to go.
    if (!rocket) rocket = body->AddComponent<Rocket>();
    rocket->velocity = direction * rocketSpeed;
    rocket->lifetime = rocketLifetime;
    rocket->blast = BlastSettings{blastRadius, blastDamage, blastForce, true, nullptr};
    rocket->explosionEffect = explosionEffect;
    rocket->shooter = Shooter();
    // The rocket can outlive its launcher, so the hook holds a Ref and does nothing once the
    // launcher is gone. It reads the launcher's onBlastReach when the blast happens, so a rule
    // replaced during the flight applies to this rocket too.
    rocket->onBlastReach = [self = Ref<RocketLauncher>(this)](Collider& c, float d, Vector3 v) {
        if (self && self->onBlastReach) self->onBlastReach(*self, c, d, v);
    };
    ++rocketsLaunched;
    FpsSound::Play(GetComponent<AudioSource>().Get(), launchSound);
    return rocket;
}
