#pragma once
// ConsentInformation: the ad SDK's consent state. It is kept across launches, so
// CanRequestAds can be true at launch before any update.
#include <functional>
#include <optional>
#include <string>

#include "platform/services/ConsentRequestParameters.h"
#include "platform/services/ConsentStatus.h"

class ConsentInformation {
public:
    // Refreshes the consent status; `done` gets an error text, or nothing.
    static void Update(const ConsentRequestParameters& parameters,
                       std::function<void(std::optional<std::string>)> done);
    static ConsentStatus GetConsentStatus();
    // True when the status is NotRequired or Obtained.
    static bool CanRequestAds();
    // Forgets the stored consent (status Unknown).
    static void Reset();
};
