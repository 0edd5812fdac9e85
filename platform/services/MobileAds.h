#pragma once
// MobileAds: the advertising SDK's global entry points. Nothing loads before Initialize
// reports back; every answer arrives on the game thread in frame step 2 of a later frame.
#include <functional>
#include <optional>

#include "platform/services/AdError.h"
#include "platform/services/InitializationStatus.h"

class MobileAds {
public:
    // iOS: pause the app while a full-screen ad shows.
    static void SetiOSAppPauseOnBackground(bool pause);
    // Raise every ad event on the game's main thread.
    static void SetRaiseAdEventsOnMainThread(bool raise);
    // Initializes the SDK; `done` gets the adapters' status, or nothing when it failed.
    static void Initialize(std::function<void(std::optional<InitializationStatus>)> done);
    // Opens the ad-debugging screen; `done` gets an error, or nothing when it opened.
    static void OpenAdInspector(std::function<void(std::optional<AdError>)> done);
};
