/*
 * Forwards each call to the ad network that AdsService names at that moment. No network is kept
 * here, and `done` is moved on, so the network alone decides when it runs.
 */
#include "platform/services/MobileAds.h"

#include "platform/services/AdsService.h"

void MobileAds::SetiOSAppPauseOnBackground(bool pause) {
    AdsService::CurrentNetwork().SetiOSAppPauseOnBackground(pause);
}
void MobileAds::SetRaiseAdEventsOnMainThread(bool raise) {
    AdsService::CurrentNetwork().SetRaiseAdEventsOnMainThread(raise);
}

void MobileAds::Initialize(std::function<void(std::optional<InitializationStatus>)> done) {
    AdsService::CurrentNetwork().Initialize(std::move(done));
}

void MobileAds::OpenAdInspector(std::function<void(std::optional<AdError>)> done) {
    AdsService::CurrentNetwork().OpenAdInspector(std::move(done));
}
