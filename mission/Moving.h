#pragma once
// Moving: a test mover for the drone scene: the axes "Vertical" and "Horizontal" move
// `player` along its own forward and right axes at 50 units a second, Space drops a
// projectile at `tragte`, and on an object tagged "Enmey" it keeps `enemy` hidden.
#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"
#include "platform/core/Prefab.h"

class Moving : public Behaviour {
    COMPONENT(Moving)
public:
    static void Describe(TypeBuilder<Moving>& t);

    Ref<GameObject> player;
    Prefab bullets;
    Ref<Transform> tragte;
    Ref<GameObject> enemy;

    static constexpr float kSpeed = 50;

protected:
    void Update() override;
};
