/*
 * ApplyDamage stores the hit in the last... fields, subtracts the points and, when none are left,
 * runs the whole death within the same call. PushRagdoll takes the hit from those fields and not
 * from parameters, so they must be filled before Die. dead is tested on entry and set before the
 * first death hook, so a hook that deals more damage cannot start a second death.
 */
#include "platform/kits/fps/NpcDamage.h"

#include <cmath>

#include "platform/core/Log.h"
#include "platform/kits/fps/ArrowProjectile.h"
#include "platform/kits/fps/FpsKitHooks.h"
#include "platform/kits/fps/FpsSound.h"
#include "platform/kits/fps/FpsWeapon.h"
#include "platform/kits/fps/NpcAi.h"
#include "platform/physics/Rigidbody.h"
#include "platform/ui/Image.h"

void NpcDamage::Describe(TypeBuilder<NpcDamage>& t) {
    t.Field("hitPoints", &NpcDamage::hitPoints);
    t.Field("dead", &NpcDamage::dead);
    t.Field("backstab", &NpcDamage::backstab);
    t.Field("deadBody", &NpcDamage::deadBody);
    t.Field("ai", &NpcDamage::ai);
    t.Field("HealthImage", &NpcDamage::HealthImage);
    t.Field("TotalHitPoints", &NpcDamage::TotalHitPoints);
}

void NpcDamage::Awake() {
    FpsKitHooks::Current().RunCreated(*this);
    if (!ai) ai = GetComponent<NpcAi>();
}

void NpcDamage::OnEnable() {
    if (onEnabled) onEnabled(*this);
}

void NpcDamage::ApplyDamage(float damage, Vector3 direction, Vector3 attackerPosition,
                            Transform* attacker, bool isPlayer, bool isExplosion,
                            Rigidbody* hitBody, float bodyForce) {
    // A NaN subtracted from hitPoints would make every later hitPoints <= 0 test false, and the
    // NPC could no longer die.
    if (!std::isfinite(damage)) {
        Log::Error(LogName() + ": damage amount " + std::to_string(damage) + " refused");
        return;
    }
    if (dead) return;
    lastDirection = direction;
    lastAttackerPosition = attackerPosition;
    lastAttacker = attacker;
    lastFromPlayer = isPlayer;
    lastExplosion = isExplosion;
    lastHitBody = hitBody;
    lastBodyForce = bodyForce;
    // Decided before the alert below, because IsBackstab rejects an NPC that is already hunting.
    // With the default multiplier, a blow of 40 counts as 120 and kills an NPC with 100 points.
    backstab = IsBackstab(direction, attacker, isPlayer, isExplosion);
    hitPoints -= backstab ? damage * backstabMultiplier : damage;
    if (isPlayer && ai) {
        ai->huntPlayer = true;
        ai->walkOnPatrol = false;
    }
    if (hitPoints <= 0) {
        Die();
        return;
    }
    if (onDamaged) onDamaged(*this);
}

bool NpcDamage::IsBackstab(Vector3 direction, Transform* attacker, bool isPlayer,
                           bool isExplosion) const {
    if (!isPlayer || isExplosion || !attacker || (ai && ai->huntPlayer)) return false;
    auto weapon = attacker->GetComponent<FpsWeapon>();
    if (!weapon || !weapon->meleeActive) return false;
    Vector3 along = direction, facing = transform().forward();
    // Height is dropped so that a downward swing is judged by its horizontal heading. A dot
    // product above 0.5 means the two directions are less than 60 degrees apart.
    along.y = facing.y = 0;
    // The blow travels the way the NPC faces: it came from behind.
    return Vector3::Dot(along.normalized(), facing.normalized()) > 0.5f;
}

void NpcDamage::Die() {
    dead = true;
    Stage(NpcDeathStage::BeforeRagdoll);
    SpawnRagdoll();
    Stage(NpcDeathStage::AfterRagdoll);
    // Without a deadReplacement there is no body, and the sound plays where the NPC stands.
    FpsSound::PlayAt(dieSound,
                     deadBody ? deadBody->transform().position() : transform().position());
    Stage(NpcDeathStage::AfterDeathSound);
    Remove();
    Stage(NpcDeathStage::AfterRemoval);
}

void NpcDamage::Stage(NpcDeathStage stage) {
    if (onDeathStep) onDeathStep(*this, stage);
}

void NpcDamage::SpawnRagdoll() {
    if (!deadReplacement) return;
    GameObject* body =
        Object::Instantiate(deadReplacement, transform().position(), transform().rotation());
    deadBody = body;
    PushRagdoll(*body);
}

void NpcDamage::PushRagdoll(GameObject& body) const {
    // The ragdoll is a separate object, so the struck part is matched by name; if no part has that
    // name, a shot pushes nothing. With no struck body, every part gets deathImpulse. An explosion
    // uses neither and pushes all parts from lastAttackerPosition.
    const Rigidbody* limb = lastHitBody.Get();
    const Vector3 along = lastDirection.normalized();
    for (auto& part : body.GetComponentsInChildren<Rigidbody>()) {
        if (lastExplosion) {
            part->AddExplosionForce(explosionForce, lastAttackerPosition, explosionRadius, 1,
                                    ForceMode::Impulse);
        } else if (limb) {
            // Only the part that was hit takes the shot's force.
            if (part->name() == limb->name())
                part->AddForce(along * lastBodyForce, ForceMode::Impulse);
        } else {
            part->AddForce(along * deathImpulse, ForceMode::Impulse);
        }
    }
}

void NpcDamage::Remove() {
    // Both hand-offs come before Destroy, while the NPC's object and its AI are still fully there.
    if (ai) ai->Unregister();
    ArrowProjectile::ReleaseAll(gameObject());
    Object::Destroy(&gameObject());
}
