#pragma once
// ArrowProjectile: an arrow that flies under gravity, sticks in what it hits (a kit NPC in
// the way takes its damage) and rides along with it until released. Released, it drops:
// unparented, its rigid body no longer kinematic, its box collider solid, tagged "Usable"
// (so it can be picked up) and marked falling.
#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"
#include "platform/math/Vector3.h"

class ArrowProjectile : public Behaviour {
public:
    COMPONENT(ArrowProjectile)
public:
    static void Describe(TypeBuilder<ArrowProjectile>& t);

    float damage = 40, gravity = 9.81f, lifetime = 30;
    Vector3 velocity;
    bool flying = false, stuck = false, falling = false;
    Ref<Transform> shooter;  // never hit by its own arrows

    void Launch(Vector3 startVelocity);
    void Release();
    // Releases every arrow among the object's children, inactive ones included.
    static void ReleaseAll(GameObject& body);

protected:
    void Awake() override;
    void Update() override;

private:
    void StickInto(const struct RaycastHit& hit);
    double launchedAt = 0;
};
