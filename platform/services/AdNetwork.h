#pragma once
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "platform/services/AdError.h"
#include "platform/services/AdFormat.h"
#include "platform/services/AdRequest.h"
#include "platform/services/ConsentRequestParameters.h"
#include "platform/services/ConsentStatus.h"
#include "platform/services/InitializationStatus.h"
#include "platform/services/ResponseInfo.h"
#include "platform/services/Reward.h"

class BannerView;
class FullScreenAd;

// The network's answer to a full-screen load: an ad, an error, or neither.
struct AdLoadAnswer {
    bool filled = false;
    std::optional<AdError> error;
    std::optional<ResponseInfo> response;
};

// The advertising SDK behind MobileAds, the ad classes and the consent classes. Every
// callback and event it raises, it raises from Tick, on the game thread (frame step 2),
// never inside the call that asked for it.
class AdNetwork {
public:
    using InitializationDone = std::function<void(std::optional<InitializationStatus>)>;
    using LoadDone = std::function<void(const AdLoadAnswer&)>;
    using InspectorDone = std::function<void(std::optional<AdError>)>;
    using FormDone = std::function<void(std::optional<std::string> error)>;

    virtual ~AdNetwork() = default;
    virtual void Tick() {}

    virtual void SetiOSAppPauseOnBackground(bool pause) = 0;
    virtual void SetRaiseAdEventsOnMainThread(bool raise) = 0;
    virtual void Initialize(InitializationDone done) = 0;
    virtual void OpenAdInspector(InspectorDone done) = 0;

    virtual void LoadFullScreen(AdFormat format, const std::string& unitId,
                                const AdRequest& request, LoadDone done) = 0;
    // Shows a loaded ad; `onReward` is called for a rewarded ad watched to the end.
    virtual void ShowFullScreen(std::shared_ptr<FullScreenAd> ad,
                                std::function<void(const Reward&)> onReward) = 0;
    virtual void DestroyFullScreen(FullScreenAd& ad) = 0;

    virtual void CreateBanner(std::shared_ptr<BannerView> banner) = 0;
    virtual void LoadBanner(std::shared_ptr<BannerView> banner, const AdRequest& request) = 0;
    virtual void SetBannerVisible(BannerView& banner, bool visible) = 0;
    virtual void DestroyBanner(BannerView& banner) = 0;

    virtual void UpdateConsentInfo(const ConsentRequestParameters& parameters, FormDone done) = 0;
    virtual void LoadAndShowConsentFormIfRequired(FormDone done) = 0;
    virtual void ShowPrivacyOptionsForm(FormDone done) = 0;
    virtual ConsentStatus GetConsentStatus() const = 0;
    virtual bool CanRequestAds() const = 0;
    virtual void ResetConsent() = 0;
};
