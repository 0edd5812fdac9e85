#pragma once
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "platform/services/FullScreenAd.h"

// An interstitial ad: loaded by unit id, shown once.
class InterstitialAd : public FullScreenAd {
public:
    // Receives the ad, or the load error, or neither (an unexpected empty answer).
    using LoadCallback =
        std::function<void(std::shared_ptr<InterstitialAd> ad, std::optional<LoadAdError> error)>;

    InterstitialAd(std::string unitId, std::optional<ResponseInfo> response)
        : FullScreenAd(AdFormat::Interstitial, std::move(unitId), std::move(response)) {}

    // Loads an ad for the unit; `done` runs on the game thread in a later frame.
    static void Load(const std::string& adUnitId, const AdRequest& request, LoadCallback done);
    // Shows the ad; opened / closed / failed-to-open events follow in later frames.
    void Show() { RequestShow(nullptr); }
};
