/*
 * The button registers a reward callback and asks for a video; the callback passes the reward on
 * to SceneUIManager.
 */
#include "mission/DoubleCoinsScript.h"

#include "mission/SceneUIManager.h"
#include "monetization/AdsManagerWrapper.h"

void DoubleCoinsScript::Describe(TypeBuilder<DoubleCoinsScript>& t) {
    t.Op("Show_RewardedVideo_DoubleCoins", &DoubleCoinsScript::Show_RewardedVideo_DoubleCoins)
        .Op("RewardedVideoComplete", &DoubleCoinsScript::RewardedVideoComplete);
}

void DoubleCoinsScript::Show_RewardedVideo_DoubleCoins() {
    // Set before the video is requested, so the callback is in place whenever it completes.
    // Without an ads manager no video is requested.
    AdsManagerWrapper::RewardedVideoAction =
        AdsManagerWrapper::RewardCallback(this, &DoubleCoinsScript::RewardedVideoComplete);
    if (AdsManagerWrapper* ads = AdsManagerWrapper::Instance.Get()) ads->ShowRewardedVideo();
}

void DoubleCoinsScript::RewardedVideoComplete() {
    SceneUIManager::instance->RewardSuccess_DoubleCoins();
}
