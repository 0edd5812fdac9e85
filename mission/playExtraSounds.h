#pragma once
// playExtraSounds: a trigger volume that cues two rocket-fire sounds, 3 and 5 seconds of
// game time after the player walks in. Every entry cues a new pair, and the cues play even
// once the player has left.
#include "platform/core/Behaviour.h"

class playExtraSounds : public Behaviour {
    COMPONENT(playExtraSounds)
public:
    static void Describe(TypeBuilder<playExtraSounds>& t);

    void fireRocket();

protected:
    void OnTriggerEnter(Collider& other) override;
};
