#pragma once
// DoubleCoinsOffer: on the results panel, the double-coins offer shows only when there is
// something to double. A mission that ends with no kill and no head shot (the endless
// mode's game-over zone, a declined revive on map 4) pays 0, and a video for twice 0 would
// cost the player a video for nothing.
#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"
#include "state/Constants.h"

class DoubleCoinsOffer : public Behaviour {
    COMPONENT(DoubleCoinsOffer)
public:
    Ref<GameObject> offer;  // the offer strip
    Ref<GameObject> badge;  // its "x2" badge

protected:
    void OnEnable() override {
        // The reward doubles head shots x 10 + kills x 105: nothing when both are 0. It only
        // hides: a reward already paid has hidden the offer for good.
        if (Constants::killCounter != 0 || Constants::headShotCounter != 0) return;
        if (offer) offer->SetActive(false);
        if (badge) badge->SetActive(false);
    }
};
