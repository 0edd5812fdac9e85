#include "platform/services/MobileAds.h"

#include "platform/core/Engine.h"
#include "platform/services/AdsService.h"

static AdNetwork& Network() {
    return Engine::Current().Module<AdsService>().Network();
}

void MobileAds::SetiOSAppPauseOnBackground(bool pause) {
    Network().SetiOSAppPauseOnBackground(pause);
}
void MobileAds::SetRaiseAdEventsOnMainThread(bool raise) {
    Network().SetRaiseAdEventsOnMainThread(raise);
}

void MobileAds::Initialize(std::function<void(std::optional<InitializationStatus>)> done) {
    Network().Initialize(std::move(done));
}

void MobileAds::OpenAdInspector(std::function<void(std::optional<AdError>)> done) {
    Network().OpenAdInspector(std::move(done));
}
