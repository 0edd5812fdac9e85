#include "platform/services/ConsentForm.h"

#include "platform/core/Engine.h"
#include "platform/services/AdsService.h"

static AdNetwork& Network() {
    return Engine::Current().Module<AdsService>().Network();
}

void ConsentForm::LoadAndShowConsentFormIfRequired(
    std::function<void(std::optional<std::string>)> done) {
    Network().LoadAndShowConsentFormIfRequired(std::move(done));
}

void ConsentForm::ShowPrivacyOptionsForm(std::function<void(std::optional<std::string>)> done) {
    Network().ShowPrivacyOptionsForm(std::move(done));
}
