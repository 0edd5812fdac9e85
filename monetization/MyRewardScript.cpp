#include "monetization/MyRewardScript.h"

#include "frontend/GunsSelection.h"
#include "monetization/AdsManagerWrapper.h"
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

// The video asked for from this popup pays and closes this popup (the menu's own free-coins
// handler would close the main menu's offer and leave this one up).
void MyRewardScript::OnClick_RewardedFreeCoins() {
    AdsManagerWrapper::RewardedVideoAction =
        AdsManagerWrapper::RewardCallback(this, &MyRewardScript::RewardedVideoComplete);
    if (AdsManagerWrapper* ads = AdsManagerWrapper::Instance.Get()) ads->ShowRewardedVideo();
}

void MyRewardScript::OnEnable() {
    Log::Info("Enable Caleed");
}

void MyRewardScript::OnDisable() {
    Log::Info("Disable Caleed");
}
