#pragma once
// ConsentController: the ad SDK's consent component, placed on the ad manager's object.
// It gathers consent at start (update the consent information, then show the consent
// form only when one is required) and shows the privacy options form on request.
#include <functional>
#include <optional>
#include <string>

#include "platform/core/Component.h"
#include "platform/services/ConsentStatus.h"

class ConsentController : public Component {
    COMPONENT(ConsentController)
public:
    using Done = std::function<void(std::optional<std::string> error)>;

    // Logs "Gathering consent."; completes with the update's error, at once when ads may
    // already be requested, else after the consent form with its error or nothing.
    void GatherConsent(Done done);
    // Whether ads may be requested now (may be true at launch from an earlier run).
    bool CanRequestAds() const;
    ConsentStatus GetConsentStatus() const;
    // Logs "Showing privacy options form." and shows it; completes with its error or nothing.
    void ShowPrivacyOptionsForm(Done done);
};
