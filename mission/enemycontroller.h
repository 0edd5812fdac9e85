#pragma once
// enemycontroller: a chasing drone. Once a second (game time) it measures the distance to
// its target: within `rediuse` it drops a projectile from its muzzle, moving at 20 units a
// second along the drone's own down axis; in any case it sends its navigation agent to the
// target's position.
#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"
#include "platform/core/Prefab.h"
#include "platform/kits/nav/NavAgent.h"
#include "platform/physics/RaycastHit.h"

class enemycontroller : public Behaviour {
    COMPONENT(enemycontroller)
public:
    static void Describe(TypeBuilder<enemycontroller>& t);

    Ref<NavAgent> agent;
    Ref<GameObject> player;
    float rediuse = 10;
    float lookrediuse = 10;
    RaycastHit hit;
    Ref<Transform> points;
    Ref<Transform> targate;
    Prefab bullts;
    float close = 0;
    bool shoting = false;
    int health = 20;
    float damge = 20;
    float speed = 0;
    Ref<Transform> dronetransfrom;

    static constexpr float kShotSpeed = 20;

protected:
    void Awake() override;

private:
    Routine FiringSequence();
    void Shoot();
    void Follow();
};
