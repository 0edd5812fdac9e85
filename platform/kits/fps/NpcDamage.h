#pragma once
// NpcDamage: hit points of a kit NPC and its death.
//
// ApplyDamage takes the hit (a backstab, a melee hit from behind on an NPC not hunting yet,
// counts backstabMultiplier times), alerts the NPC's AI when the player dealt it, and then
// either runs onDamaged (the NPC lives) or the death. The death is a fixed order of kit
// steps with onDeathStep run before, between and after them:
//   BeforeRagdoll; ragdoll: deadReplacement spawned in the NPC's place and pushed (along the
//   shot, at the body part hit, or away from a blast); AfterRagdoll; the death sound at the
//   body; AfterDeathSound; removal: the AI unregistered, stuck arrows released, the NPC
//   object destroyed (at the end of the frame); AfterRemoval.
#include <functional>

#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"
#include "platform/core/Prefab.h"
#include "platform/math/Vector3.h"
#include "platform/media/AudioClip.h"

class Image;
class NpcAi;
class Rigidbody;

enum class NpcDeathStage { BeforeRagdoll, AfterRagdoll, AfterDeathSound, AfterRemoval };

class NpcDamage : public Behaviour {
public:
    COMPONENT(NpcDamage)
public:
    static void Describe(TypeBuilder<NpcDamage>& t);

    float hitPoints = 100;
    bool dead = false;
    // The latest hit was a backstab.
    bool backstab = false;
    float backstabMultiplier = 3;

    Prefab deadReplacement;
    Ref<GameObject> deadBody;  // the spawned ragdoll
    float deathImpulse = 6;    // along the shot, on every body part
    float explosionForce = 12, explosionRadius = 6;
    AudioClipRef dieSound;
    Ref<NpcAi> ai;

    // Game fields: the health bar and the hit points when last enabled.
    Ref<Image> HealthImage;
    float TotalHitPoints = 0;

    // The latest hit, as the death steps use it.
    Vector3 lastDirection, lastAttackerPosition;
    Ref<Transform> lastAttacker;
    bool lastFromPlayer = false, lastExplosion = false;
    Ref<Rigidbody> lastHitBody;
    float lastBodyForce = 0;

    std::function<void(NpcDamage&)> onEnabled;
    std::function<void(NpcDamage&)> onDamaged;
    std::function<void(NpcDamage&, NpcDeathStage)> onDeathStep;

    // The damage entry. `attacker` and `hitBody` may be null; a dead NPC ignores hits.
    void ApplyDamage(float damage, Vector3 direction, Vector3 attackerPosition, Transform* attacker,
                     bool isPlayer, bool isExplosion, Rigidbody* hitBody = nullptr,
                     float bodyForce = 0);

protected:
    void Awake() override;
    void OnEnable() override;

private:
    bool IsBackstab(Vector3 direction, Transform* attacker, bool isPlayer, bool isExplosion) const;
    void Die();
    void Stage(NpcDeathStage stage);
    void SpawnRagdoll();
    void PushRagdoll(GameObject& body) const;
    void Remove();
};
