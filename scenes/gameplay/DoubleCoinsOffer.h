#pragma once
// DoubleCoinsOffer: on the results panel, the double-coins offer shows only when there is
// something to double. A mission that ends with no kill and no head shot (the endless
// mode's game-over zone, a declined revive on map 4) pays 0, and a video for twice 0 would
// cost the player a video for nothing.
#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"

class DoubleCoinsOffer : public Behaviour {
    COMPONENT(DoubleCoinsOffer)
public:
    Ref<GameObject> offer;  // the offer strip
    Ref<GameObject> badge;  // its "x2" badge

protected:
    void OnEnable() override;
};
