#pragma once
// MyRewardScript: the free-coins offer of a popup: its button asks for a rewarded video
// whose reward is 500 coins, the popup closed, and the gun shop's canvas put back to camera
// rendering.
#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"

class MyRewardScript : public Behaviour {
    COMPONENT(MyRewardScript)
public:
    static void Describe(TypeBuilder<MyRewardScript>& t);

    static constexpr int kFreeCoins = 500;

    Ref<GameObject> RewardedPopUp;

    void RewardedVideoComplete();
    void OnClick_RewardedFreeCoins();

protected:
    void OnEnable() override;
    void OnDisable() override;
};
