/*
 * Awake finds the animation, path and player and starts the walk. The shared Constants::fired flag
 * then switches the walker to running and lets Attack work; Attack pauses the path and waitToMove
 * resumes it. Die reports to EnemiesHandler and the kill counters before the walker is replaced by
 * its ragdoll and destroyed.
 */
#include "mission/EnemyAi.h"

#include "mission/EnemiesHandler.h"
#include "mission/SceneUIManager.h"
#include "platform/core/Random.h"
#include "platform/kits/fps/ArrowProjectile.h"
#include "platform/kits/fps/DamageRelay.h"
#include "platform/kits/fps/FpsPlayer.h"
#include "platform/kits/path/PathFollower.h"
#include "platform/media/Animation.h"
#include "platform/media/Renderer.h"
#include "platform/physics/Rigidbody.h"
#include "state/Constants.h"

void EnemyAi::Describe(TypeBuilder<EnemyAi>& t) {
    t.Op("Attack", &EnemyAi::Attack)
        .Op("Die", &EnemyAi::Die)
        .Field("anim", &EnemyAi::anim)
        .Field("player", &EnemyAi::player)
        .Field("muzzleFlash", &EnemyAi::muzzleFlash)
        .Field("shootStartTime", &EnemyAi::shootStartTime)
        .Field("fireRate", &EnemyAi::fireRate)
        .Field("mFlashState", &EnemyAi::mFlashState)
        .Field("dead", &EnemyAi::dead)
        .Field("explosionCheck", &EnemyAi::explosionCheck)
        .Field("damagePower", &EnemyAi::damagePower)
        .Field("once", &EnemyAi::once);
}

void EnemyAi::Awake() {
    if (!anim) anim = GetComponent<Animation>();
    path = GetComponentInParent<PathFollower>();
    player = GameObject::Find("FPS Player");
    shootStartTime = fireRate * -2;
    anim->Play("walk");
}

PathFollower& EnemyAi::Path() const {
    return *path;
}

void EnemyAi::LateUpdate() {
    // `once` limits the switch to a single frame, so later speed and animation changes are not
    // overwritten here.
    if (!Constants::fired || once) return;
    once = true;
    Path().ChangeSpeed(kRunSpeed);
    anim->Play("run");
}

void EnemyAi::Attack() {
    if (!Constants::fired) return;
    StartRoutine(waitToMove(kAttackSeconds));
    Path().Pause(0);
    anim->Play("shoot");
    transform().LookAt(player->transform().position());
    muzzleFlash->enabled = true;
    HitPlayer();
}

void EnemyAi::HitPlayer() {
    auto target = player->GetComponent<FpsPlayer>();
    target->ApplyDamage(damagePower, &transform(), false);
    // The relay hands the same amount to the player once more, with no attacker.
    if (auto relay = player->GetComponent<DamageRelay>()) relay->ApplyDamage(damagePower);
}

// The walker goes on at kResumeSpeed, 6, and not at 8, because LateUpdate has already made its one
// change.
Routine EnemyAi::waitToMove(float t) {
    co_await WaitSeconds(t);
    Path().Resume();
    Path().ChangeSpeed(kResumeSpeed);
    anim->Play("run");
    muzzleFlash->enabled = false;
}

void EnemyAi::Die() {
    if (dying) return;
    dying = true;
    // Asked for while this walker still exists, since the handler's count of living walkers allows
    // for the dying one.
    EnemiesHandler::instance->InstantiateEnemy();
    Constants::killCounter += 1;
    // Equality makes the mission complete on the exact kill that reaches the target; kills beyond
    // it don't report again.
    if (Constants::totalEnemies == Constants::killCounter) SceneUIManager::instance->GameComplete();
    if (deadReplacement) {
        ArrowProjectile::ReleaseAll(gameObject());
        if (GameObject* body =
                Instantiate(deadReplacement, transform().position(), transform().rotation()))
            dead = &body->transform();
    }
    // Comes after the ragdoll is created, because `dead` must point at it to be pushed, and before
    // Destroy, because the push direction is taken from this walker's position.
    PushBody();
    Destroy(&gameObject());
}

void EnemyAi::PushBody() const {
    if (!dead) return;
    const Vector3 from = player->transform().position();
    const Vector3 at = transform().position();
    // The lift is added before normalizing, so it weighs more up close: on level ground a walker
    // 2.5 units away is thrown at 45 degrees, one 10 units away at about 14.
    const Vector3 away = (at - from + Vector3::up() * 2.5f).normalized();
    const Vector3 back = (at - from).normalized();
    for (auto& part : dead->gameObject().GetComponentsInChildren<Rigidbody>()) {
        // With explosionCheck every rigid body gets its own random impulse along the lifted
        // direction; otherwise only the part named "Chest" is pushed, straight away from the
        // player.
        if (explosionCheck) {
            part->AddForce(away * Random::Range(kMinBlastImpulse, kMaxBlastImpulse),
                           ForceMode::Impulse);
        } else if (part->name() == "Chest") {
            part->AddForce(back * kChestImpulse, ForceMode::Impulse);
        }
    }
}
