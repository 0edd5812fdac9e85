/*
 * Forwards consent queries and changes to the current ad network. Nothing is cached here, so each
 * call asks anew and an answer can differ once an update completes or Reset runs.
 */
#include "platform/services/ConsentInformation.h"

#include "platform/services/AdsService.h"

void ConsentInformation::Update(const ConsentRequestParameters& parameters,
                                std::function<void(std::optional<std::string>)> done) {
    AdsService::CurrentNetwork().UpdateConsentInfo(parameters, std::move(done));
}

ConsentStatus ConsentInformation::GetConsentStatus() {
    return AdsService::CurrentNetwork().GetConsentStatus();
}
bool ConsentInformation::CanRequestAds() {
    return AdsService::CurrentNetwork().CanRequestAds();
}
void ConsentInformation::Reset() {
    AdsService::CurrentNetwork().ResetConsent();
}
