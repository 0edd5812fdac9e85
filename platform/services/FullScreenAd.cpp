#include "platform/services/FullScreenAd.h"

#include "platform/core/Engine.h"
#include "platform/services/AdsService.h"

void FullScreenAd::Destroy() {
    if (destroyed) return;
    destroyed = true;
    Engine::Current().Module<AdsService>().Network().DestroyFullScreen(*this);
}

void FullScreenAd::RequestLoad(AdFormat format, const std::string& unitId, const AdRequest& request,
                               AdNetwork::LoadDone done) {
    Engine::Current().Module<AdsService>().Network().LoadFullScreen(format, unitId, request,
                                                                    std::move(done));
}

void FullScreenAd::RequestShow(std::function<void(const Reward&)> onReward) {
    Engine::Current().Module<AdsService>().Network().ShowFullScreen(shared_from_this(),
                                                                    std::move(onReward));
}
