/*
 * Closes the popup by deactivating the object this component sits on; the object is kept, not
 * destroyed.
 */
#include "monetization/RewardedVideo.h"

#include "platform/core/GameObject.h"

void RewardedVideo::Describe(TypeBuilder<RewardedVideo>& t) {
    t.Op("OnCrossClicked", &RewardedVideo::OnCrossClicked)
        .Op("OnRewardedClick", &RewardedVideo::OnRewardedClick);
}

void RewardedVideo::OnCrossClicked() {
    gameObject().SetActive(false);
}

void RewardedVideo::OnRewardedClick() {}
