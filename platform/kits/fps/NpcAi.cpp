/*
 * Every frame in which game time advances, Update finds a missing player, checks sight, then hunts
 * or patrols. Hunting is one-way here: HuntPlayer sets both flags and nothing in this class sets
 * them back. After that call an NPC with no player object stands still until FindPlayer gets one.
 * Movement writes the transform directly and stays horizontal, while sight and shots run from the
 * raised eye point to the raised chest point.
 */
#include "platform/kits/fps/NpcAi.h"

#include "platform/core/Random.h"
#include "platform/core/Time.h"
#include "platform/kits/Damageable.h"
#include "platform/kits/fps/FpsKitHooks.h"
#include "platform/kits/fps/FpsRaycast.h"
#include "platform/kits/fps/FpsSound.h"
#include "platform/media/AudioSource.h"
#include "platform/physics/Collider.h"

namespace {
constexpr float kLookPeriod = 0.25f;   // sight checks per NPC, not per frame
constexpr float kSearchPeriod = 1.0f;  // looking for a player object that is missing
constexpr float kWaypointReach = 0.5f;
}  // namespace

void NpcAi::Describe(TypeBuilder<NpcAi>& t) {
    t.Op("HuntPlayer", &NpcAi::HuntPlayer);
    t.Op("Shoot", &NpcAi::Shoot);
    t.StaticField("instance", &NpcAi::instance);
    t.Field("huntPlayer", &NpcAi::huntPlayer);
    t.Field("walkOnPatrol", &NpcAi::walkOnPatrol);
    t.Field("waypoints", &NpcAi::waypoints);
    t.Field("playerObj", &NpcAi::playerObj);
    t.Field("shotsFired", &NpcAi::shotsFired);
}

void NpcAi::Awake() {
    FpsKitHooks::Current().RunCreated(*this);
    instance = this;
    if (!audioSource) audioSource = GetComponent<AudioSource>();
}

void NpcAi::HuntPlayer() {
    huntPlayer = true;
    walkOnPatrol = false;
}

void NpcAi::Unregister() {
    // Cleared even when this NPC does not hold the slot, so that a later Unregister on another NPC
    // will not pick this one. If several enabled NPCs remain, the last one in the search result
    // takes the slot; if none do, it stays null.
    enabled = false;
    if (instance != this) return;
    instance = nullptr;
    for (auto& other : FindObjectsOfType<NpcAi>())
        if (other.Get() != this && other->enabled) instance = other;
}

void NpcAi::Update() {
    const float dt = Time::deltaTime();
    // While game time stands still there is no search, sight check, movement or shot.
    if (dt <= 0) return;
    FindPlayer();
    Look();
    if (huntPlayer && playerObj)
        Hunt(dt);
    else if (walkOnPatrol)
        Patrol(dt);
}

void NpcAi::FindPlayer() {
    if (playerObj || Time::timeAsDouble() < nextSearchTime) return;
    // Moved on before the search, so a failed search also waits a full period.
    nextSearchTime = Time::timeAsDouble() + kSearchPeriod;
    playerObj = GameObject::FindWithTag("Player");
}

void NpcAi::Look() {
    if (huntPlayer || !playerObj || Time::timeAsDouble() < nextLookTime) return;
    nextLookTime = Time::timeAsDouble() + kLookPeriod;
    if (SeesPlayer()) HuntPlayer();
}

Vector3 NpcAi::Eyes() const {
    return transform().position() + Vector3::up() * eyeHeight;
}

Vector3 NpcAi::PlayerChest() const {
    return playerObj->transform().position() + Vector3::up() * targetHeight;
}

bool NpcAi::SeesPlayer() const {
    const Vector3 toPlayer = PlayerChest() - Eyes();
    const float distance = toPlayer.magnitude();
    if (distance > sightRange) return false;
    RaycastHit hit;
    // The ray runs 1 past the chest point, so the player's collider is still reached when its
    // surface lies slightly behind that point.
    if (!FpsRaycast::Cast(Eyes(), toPlayer / distance, distance + 1, hit, &transform()))
        return false;
    return FpsRaycast::IsUnder(*hit.collider, &playerObj->transform());
}

void NpcAi::Patrol(float dt) {
    if (waypoints.empty()) return;
    // An index left out of range, for example after the list was shortened, restarts the round at
    // the first waypoint.
    if (waypointIndex < 0 || waypointIndex >= static_cast<int>(waypoints.size())) waypointIndex = 0;
    const Transform* point = waypoints[waypointIndex].Get();
    if (!point) return;
    Vector3 offset = point->position() - transform().position();
    offset.y = 0;
    if (offset.magnitude() <= kWaypointReach) {
        // With 3 waypoints, index 2 wraps to (2 + 1) % 3 = 0. Walking toward the new point begins
        // on the next frame.
        waypointIndex = (waypointIndex + 1) % static_cast<int>(waypoints.size());
        return;
    }
    MoveToward(point->position(), walkSpeed, dt, 0);
}

void NpcAi::Hunt(float dt) {
    const Vector3 target = playerObj->transform().position();
    MoveToward(target, runSpeed, dt, keepDistance);
    if (Vector3::Distance(transform().position(), target) > attackRange) return;
    if (Time::timeAsDouble() < nextShotTime) return;
    // Counted from this shot and not from the time it was due, so a spell out of range does not
    // build up a burst.
    nextShotTime = Time::timeAsDouble() + shotRate;
    Shoot();
}

void NpcAi::MoveToward(Vector3 target, float speed, float dt, float stopAt) {
    Vector3 offset = target - transform().position();
    offset.y = 0;
    const float distance = offset.magnitude();
    if (distance < 1e-4f) return;
    const Vector3 direction = offset / distance;
    transform().SetForward(direction);
    // The step never crosses the stopAt ring: at distance 6.05 with stopAt 6, speed 4 and dt 0.02,
    // it is min(0.08, 0.05) = 0.05. Inside the ring the value is negative, so the NPC turns to
    // face the target but does not back away.
    const float step = Mathf::Min(speed * dt, distance - stopAt);
    if (step > 0) transform().SetPosition(transform().position() + direction * step);
}

void NpcAi::Shoot() {
    if (onShot) onShot(*this);
    // Tested after onShot, so a rule that clears playerObj cancels the shot before it is counted
    // or heard.
    if (!playerObj) return;
    ++shotsFired;
    FpsSound::Play(audioSource.Get(), fireSnd);
    Vector3 aim = (PlayerChest() - Eyes()).normalized();
    if (aimSpread > 0) {
        // A random point in a circle of aimSpread degrees becomes pitch and yaw, applied in the
        // aim's own frame so the spread is the same in whichever direction the NPC shoots.
        const Vector2 offset = Random::insideUnitCircle() * aimSpread;
        aim = Quaternion::LookRotation(aim) *
              (Quaternion::Euler(offset.y, offset.x, 0) * Vector3::forward());
    }
    RaycastHit hit;
    if (!FpsRaycast::Cast(Eyes(), aim, attackRange + sightRange, hit, &transform())) return;
    if (!FpsRaycast::IsUnder(*hit.collider, &playerObj->transform())) return;
    if (Damageable* target = FindDamageable(hit.collider->gameObject()))
        target->ApplyDamage(shotDamage, &transform());
}
