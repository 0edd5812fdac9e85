#pragma once
// DoubleCoinsScript: the results screen's double-coins button. A watched video pays the
// double-coins reward through the mission controller.
#include "platform/core/Behaviour.h"

class DoubleCoinsScript : public Behaviour {
    COMPONENT(DoubleCoinsScript)
public:
    static void Describe(TypeBuilder<DoubleCoinsScript>& t);

    void Show_RewardedVideo_DoubleCoins();
    void RewardedVideoComplete();
};
