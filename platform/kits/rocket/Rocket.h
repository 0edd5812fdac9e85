#pragma once
// Rocket: a rocket body in flight. It flies straight at its velocity, sweeping a ray ahead
// each frame, and explodes (a Blast) where it hits something or when its lifetime is over.
#include "platform/core/Behaviour.h"
#include "platform/core/Prefab.h"
#include "platform/kits/fps/Blast.h"

class Rocket : public Behaviour {
public:
    COMPONENT(Rocket)
public:
    static void Describe(TypeBuilder<Rocket>& t);

    Vector3 velocity;
    float lifetime = 6;
    BlastSettings blast;
    Blast::ReachHook onBlastReach;
    Ref<Transform> shooter;  // never hit by its own rockets
    Prefab explosionEffect;
    bool exploded = false;
    int collidersReached = 0;

    void Explode(Vector3 point);

protected:
    void Awake() override;
    void Update() override;

private:
    double launchedAt = 0;
};
