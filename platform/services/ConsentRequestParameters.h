#pragma once

// Where the consent service should pretend the device is, for testing consent flows.
enum class DebugGeography { Disabled, EEA, NotEEA };

// What accompanies a consent information update.
struct ConsentRequestParameters {
    bool tagForUnderAgeOfConsent = false;
    DebugGeography debugGeography = DebugGeography::Disabled;
};
