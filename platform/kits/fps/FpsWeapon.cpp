/*
 * Turns the frame's buttons into shots, melee swings and reloads, and sets the camera's field of
 * view late in the frame. Bullets and melee both end in HitObject, which pushes the body, puts the
 * amount in damageAmt and hands the hit to the game's hook or to RouteHitByKit. The reloading flag
 * ties the parts together: it blocks Fire, MeleeAttack and a second Reload, and keeps the player
 * from zooming. Start finds the player, and from then on enabling and disabling the weapon sets
 * and clears the player's heldWeapon.
 */
#include "platform/kits/fps/FpsWeapon.h"

#include <algorithm>

#include "platform/core/GameObject.h"
#include "platform/core/Random.h"
#include "platform/core/Time.h"
#include "platform/kits/fps/BreakableObject.h"
#include "platform/kits/fps/ExplosiveObject.h"
#include "platform/kits/fps/FallingProp.h"
#include "platform/kits/fps/FpsCameraControl.h"
#include "platform/kits/fps/FpsInput.h"
#include "platform/kits/fps/FpsKitHooks.h"
#include "platform/kits/fps/FpsLook.h"
#include "platform/kits/fps/FpsPlayer.h"
#include "platform/kits/fps/FpsRaycast.h"
#include "platform/kits/fps/FpsSound.h"
#include "platform/kits/fps/HitMarker.h"
#include "platform/kits/fps/LocationDamage.h"
#include "platform/kits/fps/Mine.h"
#include "platform/kits/fps/NpcDamage.h"
#include "platform/kits/rocket/RocketLauncher.h"
#include "platform/media/AudioSource.h"
#include "platform/media/Camera.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/ui/Image.h"

void FpsWeapon::Describe(TypeBuilder<FpsWeapon>& t) {
    t.Op("Fire", &FpsWeapon::Fire);
    t.Op("Reload", &FpsWeapon::Reload);
    t.Op("MeleeAttack", &FpsWeapon::MeleeAttack);
    t.Field("damage", &FpsWeapon::damage);
    t.Field("pelletsPerShot", &FpsWeapon::pelletsPerShot);
    t.Field("fireRate", &FpsWeapon::fireRate);
    t.Field("bulletsPerClip", &FpsWeapon::bulletsPerClip);
    t.Field("bulletsLeft", &FpsWeapon::bulletsLeft);
    t.Field("ammo", &FpsWeapon::ammo);
    t.Field("reloading", &FpsWeapon::reloading);
    t.Field("offhandMeleeDamage", &FpsWeapon::offhandMeleeDamage);
    t.Field("meleeActive", &FpsWeapon::meleeActive);
    t.Field("damageAmt", &FpsWeapon::damageAmt);
    t.Field("startZoomFOV", &FpsWeapon::startZoomFOV);
    t.Field("maxZoomFOV", &FpsWeapon::maxZoomFOV);
    t.Field("zoomFOV", &FpsWeapon::zoomFOV);
    t.Field("crossHair", &FpsWeapon::crossHair);
    t.Field("weapon", &FpsWeapon::weapon);
    t.Field("setActive", &FpsWeapon::setActive);
    t.Field("haveWeapon", &FpsWeapon::haveWeapon);
}

void FpsWeapon::Awake() {
    FpsKitHooks::Current().RunCreated(*this);
    if (!audioSource) audioSource = GetComponent<AudioSource>();
}

void FpsWeapon::Start() {
    player = GetComponentInParent<FpsPlayer>();
    // A weapon that is not under the player in the hierarchy finds it through the main camera's
    // control instead.
    if (!player)
        if (FpsCameraControl* control = FpsCameraControl::OfMainCamera();
            control && control->playerObj)
            player = control->playerObj->GetComponent<FpsPlayer>();
    if (player) input = player->input;
    if (!input) input = GetComponentInParent<FpsInput>();
    if (player) player->heldWeapon = this;
}

void FpsWeapon::OnEnable() {
    if (player) player->heldWeapon = this;
}

FpsPlayer* FpsWeapon::Player() const {
    return player.Get();
}

const Transform* FpsWeapon::ShooterRoot() const {
    return player ? &player->transform() : nullptr;
}

Transform& FpsWeapon::ViewTransform() const {
    Camera* main = Camera::main();
    return main ? main->transform() : transform();
}

void FpsWeapon::Update() {
    const FpsInput* in = input.Get();
    if (!in || (player && player->restarting)) return;
    if (in->reloadPress) Reload();
    if (in->meleePress) MeleeAttack();
    if (in->fireHold) Fire();
}

bool FpsWeapon::Fire() {
    if (reloading || !isActiveAndEnabled()) return false;
    const double now = Time::timeAsDouble();
    if (now < nextFireTime) return false;
    // An empty magazine is noticed before nextFireTime is set, so the failed attempt costs no
    // waiting time.
    if (bulletsLeft <= 0) {
        Reload();
        return false;
    }
    // The hook runs before the pellet count, spread and damage are read, so it can still change
    // them for this shot.
    if (onBeforeShot) onBeforeShot(*this);
    // Counted from the actual frame: with 0.04 s frames and a fireRate of 0.1, held fire shoots at
    // 0, 0.12 and 0.24 s.
    nextFireTime = now + fireRate;
    --bulletsLeft;
    ++shotsFired;
    bloodImpactsThisShot = 0;
    FpsSound::Play(audioSource.Get(), fireSnd);
    const Transform& view = ViewTransform();
    for (int pellet = 0; pellet < std::max(1, pelletsPerShot); ++pellet)
        CastRay(view.position(), PelletDirection(view));
    Kick();
    return true;
}

Vector3 FpsWeapon::PelletDirection(const Transform& view) const {
    if (spread <= 0) return view.forward();
    const Vector2 offset = Random::insideUnitCircle() * spread;
    // The offset is applied in the view's own space before the view's rotation, so the cone stays
    // around the aim wherever the camera looks.
    return view.rotation() * (Quaternion::Euler(offset.y, offset.x, 0) * Vector3::forward());
}

void FpsWeapon::CastRay(Vector3 origin, Vector3 direction) {
    RaycastHit hit;
    if (!FpsRaycast::Cast(origin, direction, range, hit, ShooterRoot(), rayMask)) return;
    HitObject(hit, direction, false);
    if (!hit.collider || !hit.collider->CompareTag("Water")) return;
    // Shots carry on under water: the next surface past this one is hit too.
    RaycastHit below;
    const float left = range - hit.distance;
    // The 0.01 offset keeps the ray from hitting the same surface again. Both rays share one
    // range: water at 30 of 1000 leaves 970.
    if (FpsRaycast::Cast(hit.point + direction * 0.01f, direction, left, below, ShooterRoot(),
                         rayMask))
        HitObject(below, direction, true);
}

void FpsWeapon::HitObject(const RaycastHit& hit, Vector3 direction, bool isSecondCast) {
    if (!hit.collider) return;
    Push(hit, direction);
    // The hook has no amount parameter and reads it from damageAmt, so it must be set first.
    damageAmt = meleeActive ? offhandMeleeDamage : static_cast<float>(damage);
    if (onHitObject) {
        if (!onHitObject(*this, hit, direction, isSecondCast)) return;
    } else {
        RouteHitByKit(hit, direction);
    }
    if (!isSecondCast && hit.collider) ShowImpact(hit);
}

void FpsWeapon::Push(const RaycastHit& hit, Vector3 direction) const {
    Rigidbody* body = hit.collider->attachedRigidbody().Get();
    if (!body || !body->useGravity || body->isKinematic) return;
    // With a force of 2 and a physics step of 0.02 s this gives 1; at 0.01 s it gives 2, so force
    // times step stays the same.
    body->AddForceAtPosition(direction * (force / (Time::fixedDeltaTime() * 100)), hit.point);
}

void FpsWeapon::RouteHitByKit(const RaycastHit& hit, Vector3 direction) {
    GameObject& target = hit.collider->gameObject();
    Transform* attacker = &transform();
    const Vector3 from = ViewTransform().position();
    bool damaged = true;
    // The order matters, as the first match takes the whole hit. LocationDamage on the struck
    // object goes before the search for an NpcDamage, which also looks through the parents and
    // would otherwise take the hit.
    if (auto location = target.GetComponent<LocationDamage>())
        location->ApplyDamage(damageAmt, direction, from, attacker, true, false);
    else if (auto npc = target.GetComponentInParent<NpcDamage>())
        npc->ApplyDamage(damageAmt, direction, from, attacker, true, false);
    else if (auto breakable = target.GetComponent<BreakableObject>())
        breakable->ApplyDamage(damageAmt);
    else if (auto explosive = target.GetComponent<ExplosiveObject>())
        explosive->ApplyDamage(damageAmt);
    else if (auto mine = target.GetComponent<Mine>())
        mine->ApplyDamage(damageAmt);
    else if (auto prop = target.GetComponent<FallingProp>())
        prop->ApplyDamage(damageAmt);
    else
        damaged = false;
    if (damaged) HitMarker::ShowMarker();
}

void FpsWeapon::ShowImpact(const RaycastHit& hit) {
    const bool flesh = hit.collider->CompareTag("Flesh") || hit.collider->CompareTag("flesh");
    // With the limit of 3, eight pellets into flesh make three effects, and the other five are not
    // counted.
    if (flesh && bloodImpactsThisShot >= maxBloodImpacts) return;
    const Prefab& effect = flesh ? bloodImpact : surfaceImpact;
    if (flesh) {
        ++bloodImpactsThisShot;
        ++bloodImpacts;
    } else {
        ++surfaceImpacts;
    }
    if (!effect) return;
    GameObject* made = Object::Instantiate(effect, hit.point,
                                           Quaternion::FromToRotation(Vector3::up(), hit.normal));
    Object::Destroy(made, 5);
}

void FpsWeapon::Kick() const {
    Camera* main = Camera::main();
    if (!main) return;
    if (auto look = main->GetComponentInParent<FpsLook>())
        look->Kick(kickUp, Random::Range(-kickSide, kickSide));
}

bool FpsWeapon::MeleeAttack() {
    const double now = Time::timeAsDouble();
    if (reloading || now < nextMeleeTime || !isActiveAndEnabled()) return false;
    nextMeleeTime = now + meleeRate;
    const Transform& view = ViewTransform();
    RaycastHit hit;
    if (!FpsRaycast::Cast(view.position(), view.forward(), meleeRange, hit, ShooterRoot(), rayMask))
        return true;
    // Set only around the hit, so HitObject picks offhandMeleeDamage and a hook can tell a melee
    // hit from a bullet.
    meleeActive = true;
    HitObject(hit, view.forward(), false);
    meleeActive = false;
    return true;
}

void FpsWeapon::Reload() {
    if (reloading || !isActiveAndEnabled()) return;
    StartRoutine(ReloadSequence());
}

Routine FpsWeapon::ReloadSequence() {
    if (onReloadStart) onReloadStart(*this);
    // onReloadStart runs for each attempt, even with a full magazine, but onReloadEnd only follows
    // a reload that went past this line.
    if (bulletsLeft >= bulletsPerClip || ammo <= 0) co_return;
    reloading = true;
    if (onReloadProceed) onReloadProceed(*this);
    // reloading is already set, so CanZoom stays false and a held zoom button cannot bring the
    // zoom back until the reload ends.
    if (player) player->EndZoom();
    FpsSound::Play(audioSource.Get(), reloadSnd);
    co_await WaitSeconds(reloadTime);
    // Worked out after the wait from the counts at that moment: 12 of 30 loaded and 10 in ammo
    // gives min(10, 18) = 10, so 22 are loaded and none are spare.
    const int loaded = std::min(ammo, bulletsPerClip - bulletsLeft);
    bulletsLeft += loaded;
    ammo -= loaded;
    reloading = false;
    if (onReloadEnd) onReloadEnd(*this);
}

void FpsWeapon::OnDisable() {
    meleeActive = false;
    // Another weapon may have claimed the slot already, and its claim must not be wiped.
    if (player && player->heldWeapon == this) player->heldWeapon = nullptr;
    if (!reloading) return;
    // Holstered mid-reload: the reload is lost, but it still ends, so whoever marked its
    // start can unmark it.
    reloading = false;
    if (onReloadEnd) onReloadEnd(*this);
}

void FpsWeapon::LateUpdate() {
    if (onLateUpdate && !onLateUpdate(*this)) return;
    UpdateZoomView();
    const bool zoomed = player && player->zoomed;
    if (crossHair) crossHair->enabled = !zoomed;
}

void FpsWeapon::UpdateZoomView() const {
    Camera* main = Camera::main();
    if (!main) return;
    const float target = player && player->zoomed ? zoomFOV : normalFOV;
    // MoveTowards stops at the target: at 300 degrees per second and 0.02 s frames, 60 goes to 54,
    // 48, 42 and then 40.
    main->fieldOfView =
        Mathf::MoveTowards(main->fieldOfView, target, zoomSpeed * Time::deltaTime());
}
