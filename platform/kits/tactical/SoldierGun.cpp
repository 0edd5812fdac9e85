/*
 * Runs volleys as a small state machine in LateUpdate: firing while roundsLeft is above zero,
 * pausing while waiting is set, then ready again. Each due round goes through FireRound, which
 * casts the ray, hands a hit to Deliver and draws the tracer. EndVolley is the common way out,
 * whether the rounds ran out or the gun was disabled, and it also tells the animation that firing
 * stopped.
 */
#include "platform/kits/tactical/SoldierGun.h"

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/Time.h"
#include "platform/kits/Damageable.h"
#include "platform/kits/tactical/SoldierAnimation.h"
#include "platform/kits/tactical/SoldierHealth.h"
#include "platform/kits/tactical/SoldierHitBox.h"
#include "platform/kits/tactical/SoldierTarget.h"
#include "platform/kits/tactical/TacticalKitHooks.h"
#include "platform/kits/tactical/TacticalRaycast.h"
#include "platform/math/Quaternion.h"
#include "platform/physics/Collider.h"

namespace {

constexpr int kIgnoreRaycastLayer = 2;

}  // namespace

void SoldierGun::Describe(TypeBuilder<SoldierGun>& t) {
    t.Field("isFiring", &SoldierGun::isFiring);
    t.Field("isWaitToFire", &SoldierGun::isWaitToFire);
    t.Field("bulletSpawn", &SoldierGun::bulletSpawn);
    t.Field("damage", &SoldierGun::damage);
    t.Field("shotsFired", &SoldierGun::shotsFired);
}

void SoldierGun::Awake() {
    TacticalKitHooks::Current().RunCreated(*this);
    targetScript = GetComponent<SoldierTarget>();
    animationScript = GetComponent<SoldierAnimation>();
}

void SoldierGun::OnDisable() {
    // Only a volley of its own is ended here, so an isFiring set by the game to hold fire
    // survives. The tracer is hidden as well, because LateUpdate will not do it while disabled.
    if (roundsLeft > 0) EndVolley(Time::timeAsDouble());
    if (GameObject* shown = tracer.Get()) shown->SetActive(false);
}

Vector3 SoldierGun::MuzzlePosition() const {
    if (const Transform* muzzle = bulletSpawn.Get()) return muzzle->position();
    return transform().TransformPoint(muzzleOffset);
}

void SoldierGun::LateUpdate() {
    const double now = Time::timeAsDouble();
    if (GameObject* shown = tracer.Get(); shown && now >= hideTracerAt && shown->activeSelf())
        shown->SetActive(false);
    if (roundsLeft > 0) {
        RunVolley(now);
        return;
    }
    if (waiting && now >= nextVolleyAt) waiting = false;
    if (!ReadyForVolley()) return;
    // Checked after readiness, so the warning appears only when a volley would really have
    // started.
    if (!bulletObject) {
        Log::Warning("Can't fire because there is no bullet object selected!");
        return;
    }
    StartVolley(now);
}

bool SoldierGun::ReadyForVolley() const {
    const SoldierTarget* eyes = targetScript.Get();
    return eyes && eyes->IsAware() && !isFiring && !waiting && !isWaitToFire;
}

void SoldierGun::StartVolley(double now) {
    isFiring = true;
    roundsLeft = bulletsPerVolley;
    // The first round is due at once and leaves in this same frame. With bulletsPerVolley at 0,
    // RunVolley fires nothing and goes straight to the pause.
    nextRoundAt = now;
    if (SoldierAnimation* pose = animationScript.Get()) pose->SetFiring(true);
    RunVolley(now);
}

void SoldierGun::RunVolley(double now) {
    // Catches up after slow frames: with 3 rounds 0.12 s apart from time 10, a frame at 10.25
    // fires the rounds due at 10.12 and 10.24. The counters move before FireRound, so if
    // onShotFired disables the gun, roundsLeft is 0 and the loop stops.
    while (roundsLeft > 0 && now >= nextRoundAt) {
        --roundsLeft;
        nextRoundAt += timeBetweenBullets;
        FireRound();
    }
    if (roundsLeft <= 0) EndVolley(now);
}

void SoldierGun::EndVolley(double now) {
    roundsLeft = 0;
    isFiring = false;
    waiting = true;
    nextVolleyAt = now + Random::Range(minPauseTime, maxPauseTime);
    if (SoldierAnimation* pose = animationScript.Get()) pose->SetFiring(false);
}

void SoldierGun::FireRound() {
    SoldierTarget* eyes = targetScript.Get();
    SoldierTarget* enemy = eyes ? eyes->currentEnemyTarget.Get() : nullptr;
    // With no current enemy the round is still used up, but shotsFired and onShotFired are
    // skipped.
    if (!enemy) return;
    const Vector3 from = MuzzlePosition();
    const Vector3 aim = (enemy->AimPoint() - from).normalized();
    // A cone of spread: a random nudge sideways scaled by the tangent of the angle.
    const float spread = Mathf::Tan(inaccuracy * Mathf::Deg2Rad);
    // The aim has length 1, so 1.5 degrees allows a nudge of about 0.026, or roughly 2.6 units off
    // at a distance of 100.
    const Vector3 direction = (aim + Random::insideUnitSphere() * spread).normalized();
    lastShotHit = TacticalRaycast::Cast(from, direction, maxRange, bulletLayerMask, eyes, lastHit);
    const Vector3 to = lastShotHit ? lastHit.point : from + direction * maxRange;
    if (lastShotHit) Deliver(lastHit);
    ShowTracer(from, to, Time::timeAsDouble());
    ++shotsFired;
    if (onShotFired) onShotFired(*this);
}

void SoldierGun::Deliver(const RaycastHit& hit) {
    GameObject& struck = hit.collider->gameObject();
    if (auto box = struck.GetComponent<SoldierHitBox>()) {
        const SoldierHealth* victim = box->myScript.Get();
        const SoldierTarget* side = victim ? victim->myTargetScript.Get() : nullptr;
        const SoldierTarget* own = targetScript.Get();
        // A team mate's box stops the round without being hurt. When either side's target
        // component is missing, teams can't be compared and the damage goes through.
        if (!side || !own || own->IsEnemyOf(*side)) box->Damage(damage);
        return;
    }
    if (Damageable* victim = FindDamageable(struck)) victim->ApplyDamage(damage, &transform());
}

void SoldierGun::ShowTracer(const Vector3& from, const Vector3& to, double now) {
    const float length = Vector3::Distance(from, to);
    // A zero length gives LookRotation no direction to face.
    if (length <= 0) return;
    if (!tracer) {
        tracer = Instantiate(bulletObject);
        if (!tracer) return;
        tracer->SetLayer(kIgnoreRaycastLayer);
        tracerScale = tracer->transform().localScale();
    }
    Transform& shown = tracer->transform();
    shown.SetPositionAndRotation((from + to) * 0.5f, Quaternion::LookRotation(to - from));
    // Scaling starts from the prefab's own scale, not the last shot's, so lengths don't multiply
    // up. A 30 unit shot is centred 15 units out with z scaled by 30.
    shown.SetLocalScale({tracerScale.x, tracerScale.y, tracerScale.z * length});
    tracer->SetActive(true);
    hideTracerAt = now + bulletShowTime;
}
