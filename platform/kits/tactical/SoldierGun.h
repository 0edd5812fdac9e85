#pragma once
// SoldierGun: fires volleys at the enemy its target component is aware of. Every frame
// after all per-frame work it either carries on a running volley (bulletsPerVolley
// rounds, timeBetweenBullets apart) or starts a new one, which it does only while it is
// aware of an enemy, isFiring is clear, it is not waiting between volleys, it has a
// bullet object and isWaitToFire is clear. Between volleys it waits a random
// minPauseTime..maxPauseTime seconds.
//
// A round is a ray from the muzzle toward the enemy's aim point, spread by up to
// `inaccuracy` degrees: the first wall stops it; a SoldierHitBox takes its damage (never
// one of the shooter's own team); anything else that is Damageable takes it with the
// soldier as the attacker. The bullet object is its tracer: built once, one unit long
// along z, and shown stretched from the muzzle to where the round stopped for
// bulletShowTime seconds. Every round ends with onShotFired.
#include <functional>

#include "platform/core/Behaviour.h"
#include "platform/core/Prefab.h"
#include "platform/math/Vector3.h"
#include "platform/physics/Physics.h"
#include "platform/physics/RaycastHit.h"

class SoldierAnimation;
class SoldierTarget;

class SoldierGun : public Behaviour {
    COMPONENT(SoldierGun)
public:
    static void Describe(TypeBuilder<SoldierGun>& t);

    Prefab bulletObject;
    Ref<Transform> bulletSpawn;  // the muzzle; else muzzleOffset from the object
    Vector3 muzzleOffset{0, 1.5f, 0.6f};
    float damage = 10;
    int bulletsPerVolley = 3;
    float timeBetweenBullets = 0.12f;
    float minPauseTime = 1.0f;
    float maxPauseTime = 2.0f;
    float inaccuracy = 1.5f;  // degrees
    float maxRange = 150;
    int bulletLayerMask = Physics::DefaultRaycastLayers;
    float bulletShowTime = 0.05f;

    // Set while a volley runs and cleared when it ends, whoever set it; a game may also set
    // it to hold new volleys back.
    bool isFiring = false;
    bool isWaitToFire = true;  // no volley at all until cleared

    // Game rule: the end of every round.
    std::function<void(SoldierGun&)> onShotFired;

    // What the latest round did.
    bool lastShotHit = false;
    RaycastHit lastHit;
    int shotsFired = 0;

    bool IsWaitingBetweenVolleys() const { return waiting; }
    Vector3 MuzzlePosition() const;

    void Awake() override;
    void OnDisable() override;
    void LateUpdate() override;

private:
    bool ReadyForVolley() const;
    void StartVolley(double now);
    void RunVolley(double now);
    void EndVolley(double now);
    void FireRound();
    void Deliver(const RaycastHit& hit);
    void ShowTracer(const Vector3& from, const Vector3& to, double now);

    Ref<SoldierTarget> targetScript;
    Ref<SoldierAnimation> animationScript;
    Ref<GameObject> tracer;
    Vector3 tracerScale{1, 1, 1};
    double nextRoundAt = 0;
    double nextVolleyAt = 0;
    double hideTracerAt = 0;
    int roundsLeft = 0;
    bool waiting = false;
};
