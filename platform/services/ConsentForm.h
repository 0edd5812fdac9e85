#pragma once
// ConsentForm: the ad SDK's consent and privacy-options forms.
#include <functional>
#include <optional>
#include <string>

class ConsentForm {
public:
    // Shows the consent form when the status is Required; `done` gets the form's error,
    // or nothing (also when no form was needed).
    static void LoadAndShowConsentFormIfRequired(
        std::function<void(std::optional<std::string>)> done);
    // Shows the privacy options form; `done` gets an error, or nothing.
    static void ShowPrivacyOptionsForm(std::function<void(std::optional<std::string>)> done);
};
