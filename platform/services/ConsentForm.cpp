/*
 * Passes both form requests to whichever ad network is current at the time of the call; the
 * callback is moved along and not kept here.
 */
#include "platform/services/ConsentForm.h"

#include "platform/services/AdsService.h"

void ConsentForm::LoadAndShowConsentFormIfRequired(
    std::function<void(std::optional<std::string>)> done) {
    AdsService::CurrentNetwork().LoadAndShowConsentFormIfRequired(std::move(done));
}

void ConsentForm::ShowPrivacyOptionsForm(std::function<void(std::optional<std::string>)> done) {
    AdsService::CurrentNetwork().ShowPrivacyOptionsForm(std::move(done));
}
