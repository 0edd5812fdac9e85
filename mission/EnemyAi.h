#pragma once
// EnemyAi: a walker. It walks its path (a PathFollower on its object or a parent) playing
// "walk", runs at speed 8 from the first frame after the player has fired, and on Attack
// (a scene event, for example a waypoint's) stops for 2 s to shoot the player. Die counts
// the kill, asks EnemiesHandler for the next walker, leaves a ragdoll pushed away from
// the player and removes the walker. A walker dies once: a second Die before it is gone
// (two pellets of one shot) does nothing.
#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"
#include "platform/core/Prefab.h"

class Animation;
class PathFollower;
class Renderer;

class EnemyAi : public Behaviour {
    COMPONENT(EnemyAi)
public:
    static void Describe(TypeBuilder<EnemyAi>& t);

    static constexpr float kRunSpeed = 8, kResumeSpeed = 6, kAttackSeconds = 2;
    static constexpr float kChestImpulse = 10;
    static constexpr float kMinBlastImpulse = 4.5f, kMaxBlastImpulse = 7.5f;

    Ref<Animation> anim;
    Ref<GameObject> player;
    Ref<Renderer> muzzleFlash;
    float shootStartTime = 0;
    float fireRate = 0.097f;
    bool mFlashState = false;
    Ref<Transform> dead;
    Prefab deadReplacement;
    bool explosionCheck = true;
    float damagePower = 10;
    bool once = false;

    void Attack();
    Routine waitToMove(float t);
    void Die();
    bool IsDying() const { return dying; }

protected:
    void Awake() override;
    void LateUpdate() override;

private:
    PathFollower& Path() const;
    void HitPlayer();
    void PushBody() const;

    Ref<PathFollower> path;
    bool dying = false;
};
