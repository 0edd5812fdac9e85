#include "monetization/MyRewardScript.h"

#include "frontend/GunsSelection.h"
#include "platform/core/Log.h"
#include "state/Coins.h"

void MyRewardScript::Describe(TypeBuilder<MyRewardScript>& t) {
    t.Op("RewardedVideoComplete", &MyRewardScript::RewardedVideoComplete)
        .Op("OnClick_RewardedFreeCoins", &MyRewardScript::OnClick_RewardedFreeCoins);
    t.Field("RewardedPopUp", &MyRewardScript::RewardedPopUp);
}

void MyRewardScript::RewardedVideoComplete() {
    Log::Info("Rewarded Video Complete Called");
    Coins::Add(kFreeCoins);
    RewardedPopUp->SetActive(false);
    GunsSelection::instance->myCanvas->renderMode = RenderMode::ScreenSpaceCamera;
}

void MyRewardScript::OnClick_RewardedFreeCoins() {}

void MyRewardScript::OnEnable() {
    Log::Info("Enable Caleed");
}

void MyRewardScript::OnDisable() {
    Log::Info("Disable Caleed");
}
