#pragma once
// SoldierHealth: a soldier's shields and health, and the first half of its death.
//
// Damage(damage, headShot): remembers whether this hit came through the head, alerts the
// target component, takes the damage off the shields first and the rest off health
// (shields come back at shieldRegenRate once no hit landed for shieldRegenDelay
// seconds), plays a damage sound, staggers the soldier on a heavy hit, updates the
// floating health bar, lets the base AI consider a dodge, and runs DeathCheck once
// health is gone. Damage still reaches a dead soldier (its ragdoll colliders take hits);
// each such hit runs DeathCheck again, and the game's guard (`once`) decides what counts.
//
// DeathCheck: onDeathCheckStart, KillAI, the base AI's UnRegisterNPC, onCountDeath, the
// health bar's parent hidden, the base AI's KillAI, this component disabled,
// onDeathCheckEnd. KillAI: the death event, onDeathSpawns (once: `ispawing`), onKillAI,
// then, while still enabled, the ragdoll (bodies free, colliders on) with the aim
// rotation, the animator and the gun switched off.
#include <functional>
#include <string>
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/EventList.h"
#include "platform/media/AudioClip.h"

class Animator;
class AudioSource;
class Collider;
class Image;
class Rigidbody;
class SoldierBaseAI;
class SoldierGun;
class SoldierTarget;

class SoldierHealth : public Behaviour {
    COMPONENT(SoldierHealth)
public:
    static void Describe(TypeBuilder<SoldierHealth>& t);

    float health = 100;
    float shields = 0;
    float shieldRegenRate = 0;  // per second; 0 never regenerates
    float shieldRegenDelay = 3;
    float staggerDamage = 40;  // a hit this heavy staggers; 0 never does
    float staggerTime = 0.5f;
    std::string staggerTrigger = "Stagger";
    std::vector<AudioClipRef> damageSounds;
    Ref<AudioSource> audioSource;             // the soldier's sound component, found on the object
    std::vector<Ref<Rigidbody>> rigidbodies;  // ragdoll parts, kinematic while alive
    std::vector<Ref<Collider>> collidersToEnable;
    Ref<Behaviour> rotateToAimGunScript;
    Ref<Animator> animator;
    Ref<SoldierGun> gunScript;
    Ref<SoldierBaseAI> myAIBaseScript;
    Ref<SoldierTarget> myTargetScript;
    EventList onDeath;

    // Game fields.
    bool isCompanion = false;
    bool ispawing = false;
    Ref<GameObject> enemyHealthBar_Canvas;
    Ref<GameObject> enemyHealthBar_3d;
    float health_value_in_start = 0;
    bool isHeadShot = false;
    bool once = false;

    // Game rules at the steps named in the concept block above.
    std::function<void(SoldierHealth&)> onDeathCheckStart;
    std::function<void(SoldierHealth&)> onCountDeath;
    std::function<void(SoldierHealth&)> onDeathCheckEnd;
    std::function<void(SoldierHealth&)> onDeathSpawns;
    std::function<void(SoldierHealth&)> onKillAI;

    // A negative or non-numeric amount is refused with an error naming the soldier.
    void Damage(float damage, bool headShot);
    void DeathCheck();
    void KillAI();
    void UpdateEnemyHealthBarValues();

    float maxShields() const { return shieldMaximum; }
    bool IsDead() const { return health <= 0; }
    // True for the first single-box blast hit of this frame (see SoldierHitBox).
    bool TakeSingleBoxDamage();

    void Awake() override;
    void Update() override;

private:
    void FindParts();
    void ClaimHitBoxes();
    void TakeDamage(float damage);
    void PlayDamageSound();
    void Ragdoll();
    Image* HealthBarImage();

    Ref<Image> barImage;
    float shieldMaximum = 0;
    double lastHitTime = -1e9;
    int singleBoxFrame = -1;
};
