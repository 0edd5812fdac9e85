#pragma once
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "platform/services/FullScreenAd.h"
#include "platform/services/Reward.h"

// A rewarded ad: pays its reward only when watched to the end.
class RewardedAd : public FullScreenAd {
public:
    // Receives the ad, or the load error, or neither (an unexpected empty answer).
    using LoadCallback =
        std::function<void(std::shared_ptr<RewardedAd> ad, std::optional<LoadAdError> error)>;

    RewardedAd(std::string unitId, std::optional<ResponseInfo> response)
        : FullScreenAd(AdFormat::Rewarded, std::move(unitId), std::move(response)) {}

    // Loads an ad for the unit; `done` runs on the game thread in a later frame.
    static void Load(const std::string& adUnitId, const AdRequest& request, LoadCallback done);
    // Shows the ad; `onUserEarnedReward` runs when it was watched to the end, before the
    // closed event.
    void Show(std::function<void(const Reward&)> onUserEarnedReward) {
        RequestShow(std::move(onUserEarnedReward));
    }
};
