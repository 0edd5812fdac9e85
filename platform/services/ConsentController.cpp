/*
 * Runs the consent steps in order, each started from the completion of the one before: update,
 * check whether ads may be requested, then the form. The remaining methods pass straight through
 * to ConsentInformation and ConsentForm.
 */
#include "platform/services/ConsentController.h"

#include "platform/core/Log.h"
#include "platform/services/ConsentForm.h"
#include "platform/services/ConsentInformation.h"

// The completions capture only `done`, never `this`: the controller may be gone by then.
void ConsentController::GatherConsent(Done done) {
    Log::Info("Gathering consent.");
    ConsentRequestParameters parameters;
    parameters.tagForUnderAgeOfConsent = false;
    ConsentInformation::Update(parameters, [done](std::optional<std::string> error) {
        // An update error ends the run without a form. When ads may already be requested, `error`
        // is empty here, so done(error) reports success.
        if (error || ConsentInformation::CanRequestAds()) {
            if (done) done(error);
            return;
        }
        // The inner lambda holds its own copy of `done`, so it does not depend on the outer one
        // still existing.
        ConsentForm::LoadAndShowConsentFormIfRequired([done](std::optional<std::string> formError) {
            if (done) done(formError);
        });
    });
}

bool ConsentController::CanRequestAds() const {
    return ConsentInformation::CanRequestAds();
}

ConsentStatus ConsentController::GetConsentStatus() const {
    return ConsentInformation::GetConsentStatus();
}

void ConsentController::ShowPrivacyOptionsForm(Done done) {
    Log::Info("Showing privacy options form.");
    ConsentForm::ShowPrivacyOptionsForm(std::move(done));
}
