/*
 * Keeps a combatant's current enemy and the time it was last seen or alerted to. OnEnable and
 * OnDisable maintain its entry in the registry that NearestEnemy scans, and Update runs Look at
 * intervals. Look and Alert both end in AlertTo, which sets the enemy and the time that IsAware
 * tests.
 */
#include "platform/kits/tactical/SoldierTarget.h"

#include "platform/core/GameObject.h"
#include "platform/core/Random.h"
#include "platform/core/Time.h"
#include "platform/kits/tactical/SoldierBaseAI.h"
#include "platform/kits/tactical/SoldierTargetRegistry.h"
#include "platform/kits/tactical/TacticalKitHooks.h"
#include "platform/kits/tactical/TacticalRaycast.h"
#include "platform/physics/Collider.h"

void SoldierTarget::Describe(TypeBuilder<SoldierTarget>& t) {
    t.Op("Alert", &SoldierTarget::Alert);
    t.Field("team", &SoldierTarget::team);
    t.Field("currentEnemyTarget", &SoldierTarget::currentEnemyTarget);
    t.Field("hasLineOfSight", &SoldierTarget::hasLineOfSight);
}

void SoldierTarget::Awake() {
    TacticalKitHooks::Current().RunCreated(*this);
    ai = GetComponent<SoldierBaseAI>();
}

void SoldierTarget::OnEnable() {
    SoldierTargetRegistry::Current().Add(*this);
    // Spread the checks of soldiers made in the same frame over the interval.
    nextCheck = Time::timeAsDouble() + Random::Range(0.0f, checkInterval);
}

void SoldierTarget::OnDisable() {
    SoldierTargetRegistry::Current().Remove(*this);
}

bool SoldierTarget::Fightable(const SoldierTarget* target) {
    return target && target->isActiveAndEnabled();
}

Vector3 SoldierTarget::AimPoint() const {
    return transform().position() + aimOffset;
}

Vector3 SoldierTarget::EyePosition() const {
    if (const Transform* eye = eyeTransform.Get()) return eye->position();
    return transform().position() + Vector3(0, eyeHeight, 0);
}

bool SoldierTarget::Owns(const Transform& part) const {
    // The brain is asked first because the visible body can be a separate object, which the child
    // test below would miss.
    if (const SoldierBaseAI* brain = ai.Get()) return brain->Owns(part);
    return part.IsChildOf(transform());
}

bool SoldierTarget::IsAware() const {
    // With memoryTime 6, an enemy last seen at 10 s counts up to and including 16 s, but only
    // while it stays enabled.
    return Fightable(currentEnemyTarget.Get()) && Time::timeAsDouble() - lastSeen <= memoryTime;
}

void SoldierTarget::Alert() {
    SoldierTarget* enemy = currentEnemyTarget.Get();
    // A current enemy that is still enabled is kept even if another is nearer; with none in range
    // nothing changes.
    if (!Fightable(enemy)) enemy = NearestEnemy();
    if (enemy) AlertTo(*enemy);
}

void SoldierTarget::AlertTo(SoldierTarget& enemy) {
    currentEnemyTarget = &enemy;
    lastSeen = Time::timeAsDouble();
}

void SoldierTarget::Update() {
    if (!seeksEnemies) return;
    const double now = Time::timeAsDouble();
    if (now < nextCheck) return;
    nextCheck = now + checkInterval;
    Look();
}

void SoldierTarget::Look() {
    // Only the sight flag is cleared here. The enemy and lastSeen stay, so awareness fades through
    // memoryTime rather than at the first blocked ray.
    hasLineOfSight = false;
    SoldierTarget* nearest = NearestEnemy();
    SoldierTarget* current = currentEnemyTarget.Get();
    // At most two rays: the nearest enemy, then the one already fought.
    for (SoldierTarget* candidate : {nearest, Fightable(current) ? current : nullptr}) {
        if (!candidate || !CanSee(*candidate)) continue;
        hasLineOfSight = true;
        AlertTo(*candidate);
        return;
    }
}

SoldierTarget* SoldierTarget::NearestEnemy() const {
    const Vector3 here = transform().position();
    // Squared once so the loop can compare squared distances without a root: a range of 80 becomes
    // 6400.
    const float range = sightRange * sightRange;
    SoldierTarget* best = nullptr;
    float bestDistance = Mathf::Infinity;
    for (SoldierTarget* other : SoldierTargetRegistry::Current().Targets()) {
        if (other == this || !IsEnemyOf(*other)) continue;
        const float distance = (other->transform().position() - here).sqrMagnitude();
        if (distance <= range && distance < bestDistance) {
            bestDistance = distance;
            best = other;
        }
    }
    return best;
}

bool SoldierTarget::CanSee(const SoldierTarget& enemy) const {
    const Vector3 eye = EyePosition();
    const Vector3 toEnemy = enemy.AimPoint() - eye;
    const float distance = toEnemy.magnitude();
    // NearestEnemy measures between object positions, this from eye to aim point; the current
    // enemy has had no range test before this one.
    if (distance > sightRange) return false;
    RaycastHit hit;
    // The ray ends at the aim point, so hitting nothing means a clear line; otherwise the first
    // foreign collider must be the enemy's own.
    if (!TacticalRaycast::Cast(eye, toEnemy, distance, sightLayerMask, this, hit)) return true;
    return enemy.Owns(hit.collider->transform());
}
