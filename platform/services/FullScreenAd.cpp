/*
 * Passes a full-screen ad's load, show and destroy requests to the current ad network.
 */
#include "platform/services/FullScreenAd.h"

#include "platform/services/AdsService.h"

void FullScreenAd::Destroy() {
    if (destroyed) return;
    // Set before the network call, so CanShowAd is already false during it and a nested Destroy
    // returns at once.
    destroyed = true;
    AdsService::CurrentNetwork().DestroyFullScreen(*this);
}

void FullScreenAd::RequestLoad(AdFormat format, const std::string& unitId, const AdRequest& request,
                               AdNetwork::LoadDone done) {
    AdsService::CurrentNetwork().LoadFullScreen(format, unitId, request, std::move(done));
}

void FullScreenAd::RequestShow(std::function<void(const Reward&)> onReward) {
    // shared_from_this requires that a shared_ptr already owns the ad.
    AdsService::CurrentNetwork().ShowFullScreen(shared_from_this(), std::move(onReward));
}
