#pragma once
// NpcAi: the kit's enemy NPC. It walks its patrol waypoints (walkOnPatrol) until it hunts
// the player (huntPlayer): when it sees the player within sightRange, when the player hurts
// it, or when a game sets the flag. Hunting, it runs toward the player until within
// attackRange and, while in range, shoots every shotRate seconds: onShot, then a ray from
// its eyes to the player's chest (a wall in between stops it); a hit on the player's
// colliders deals shotDamage with this NPC's transform as the attacker.
//
// The latest NPC created (and still registered) is the class-level instance.
#include <functional>
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"
#include "platform/media/AudioClip.h"

class AudioSource;

class NpcAi : public Behaviour {
public:
    COMPONENT(NpcAi)
public:
    static void Describe(TypeBuilder<NpcAi>& t);
    static inline Ref<NpcAi> instance;

    bool huntPlayer = false;
    bool walkOnPatrol = true;
    std::vector<Ref<Transform>> waypoints;
    int waypointIndex = 0;
    float walkSpeed = 2, runSpeed = 4;
    float sightRange = 30, attackRange = 20;
    // Hunting, it stops closing in at this distance.
    float keepDistance = 6;
    float shotRate = 1, shotDamage = 5;
    float aimSpread = 0;  // degrees
    float eyeHeight = 1.6f, targetHeight = 1.2f;
    Ref<GameObject> playerObj;  // found by the tag "Player" when empty
    Ref<AudioSource> audioSource;
    AudioClipRef fireSnd;
    int shotsFired = 0;

    // Game rule at the start of each shot.
    std::function<void(NpcAi&)> onShot;

    // Hunts the player from now on.
    void HuntPlayer();
    // One shot at the player (no range or rate check).
    void Shoot();
    // Leaves the class-level slot to another live NPC and stops thinking.
    void Unregister();

protected:
    void Awake() override;
    void Update() override;

private:
    void FindPlayer();
    void Look();
    void Patrol(float dt);
    void Hunt(float dt);
    void MoveToward(Vector3 target, float speed, float dt, float stopAt);
    bool SeesPlayer() const;
    Vector3 Eyes() const;
    Vector3 PlayerChest() const;

    double nextShotTime = 0, nextLookTime = 0, nextSearchTime = 0;
};
