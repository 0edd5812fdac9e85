#pragma once
// GameOverTrigger: a trigger volume that ends the mission when the player enters it
// (a defeat, or the victory sequence in the endless mode).
#include "platform/core/Behaviour.h"

class GameOverTrigger : public Behaviour {
    COMPONENT(GameOverTrigger)
public:
    void OnTriggerEnter(Collider& other) override;
};
