#pragma once
// DEAD: a collision counter on an object tagged "Player": every collision colours
// `Player` blue and takes 5 from `health`; the collision that finds it at exactly 5 hides
// `Player` (the fourth, from the default 20).
#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"

class DEAD : public Behaviour {
    COMPONENT(DEAD)
public:
    static void Describe(TypeBuilder<DEAD>& t);
    static constexpr int kStep = 5;

    Ref<GameObject> Player;
    int health = 20;

protected:
    void OnCollisionEnter(Collision& collision) override;
};
