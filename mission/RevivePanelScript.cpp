/*
 * Connects the revive offer to the rewarded video: the button registers a callback and asks for
 * the video, and the callback hands over to SceneUIManager.
 */
#include "mission/RevivePanelScript.h"

#include "mission/SceneUIManager.h"
#include "monetization/AdsManagerWrapper.h"

void RevivePanelScript::Describe(TypeBuilder<RevivePanelScript>& t) {
    t.Op("Show_RewardedVideo_Revive", &RevivePanelScript::Show_RewardedVideo_Revive)
        .Op("RewardedVideoComplete", &RevivePanelScript::RewardedVideoComplete);
}

void RevivePanelScript::Show_RewardedVideo_Revive() {
    // Set before the video is requested, because this one shared slot decides which reward is
    // paid.
    AdsManagerWrapper::RewardedVideoAction =
        AdsManagerWrapper::RewardCallback(this, &RevivePanelScript::RewardedVideoComplete);
    if (AdsManagerWrapper* ads = AdsManagerWrapper::Instance.Get()) ads->ShowRewardedVideo();
}

void RevivePanelScript::RewardedVideoComplete() {
    SceneUIManager::instance->RewardSuccess_ReviveHealth();
}
