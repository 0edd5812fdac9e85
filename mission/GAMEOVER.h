#pragma once
// GAMEOVER: a collision counter on the player's object. Every collision takes 5 from
// `health`; the collision that takes its last 5 hides `player`.
#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"

class GAMEOVER : public Behaviour {
    COMPONENT(GAMEOVER)
public:
    static void Describe(TypeBuilder<GAMEOVER>& t);

    Ref<GameObject> player;
    int health = 0;

    void OnCollisionEnter(Collision& collision) override;
};
