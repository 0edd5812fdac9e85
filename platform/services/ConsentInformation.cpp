#include "platform/services/ConsentInformation.h"

#include "platform/core/Engine.h"
#include "platform/services/AdsService.h"

static AdNetwork& Network() {
    return Engine::Current().Module<AdsService>().Network();
}

void ConsentInformation::Update(const ConsentRequestParameters& parameters,
                                std::function<void(std::optional<std::string>)> done) {
    Network().UpdateConsentInfo(parameters, std::move(done));
}

ConsentStatus ConsentInformation::GetConsentStatus() {
    return Network().GetConsentStatus();
}
bool ConsentInformation::CanRequestAds() {
    return Network().CanRequestAds();
}
void ConsentInformation::Reset() {
    Network().ResetConsent();
}
