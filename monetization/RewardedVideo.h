#pragma once
// RewardedVideo: the close button of a rewarded-video popup (this object).
#include "platform/core/Behaviour.h"

class RewardedVideo : public Behaviour {
    COMPONENT(RewardedVideo)
public:
    static void Describe(TypeBuilder<RewardedVideo>& t);

    void OnCrossClicked();
    void OnRewardedClick();
};
