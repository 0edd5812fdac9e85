/*
 * Ties consent, SDK start and ad requests together for the rest of the game. Awake settles which
 * copy is in charge, Start asks for consent, and either consent path ends in InitializeAdSdk,
 * which the shared flag lets through once. The loader then calls back LoadAdsAfterInitialization,
 * and from there the show methods use and refill the inherited ad slots. A reward travels from the
 * SDK callback through OnRewardedShown to RewardUser, which runs the stored handler.
 */
#include "monetization/AdsManagerWrapper.h"

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/services/ConsentStatus.h"
#include "platform/services/MobileAds.h"

void AdsManagerWrapper::Describe(TypeBuilder<AdsManagerWrapper>& t) {
    t.StaticField("Instance", &Instance);
    DescribeLoader(t);
    t.Field("AdShown", &AdsManagerWrapper::AdShown)
        .Field("_consentController", &AdsManagerWrapper::_consentController);
    t.Op("InitializeAdSdk", &AdsManagerWrapper::InitializeAdSdk)
        .Op("InitializeAdSdkConsent", &AdsManagerWrapper::InitializeAdSdkConsent)
        .Op("OpenPrivacyOptions", &AdsManagerWrapper::OpenPrivacyOptions)
        .Op("ShowInterstitial", &AdsManagerWrapper::ShowInterstitial)
        .Op("ShowRewardedVideo", &AdsManagerWrapper::ShowRewardedVideo)
        .Op("RewardUser", &AdsManagerWrapper::RewardUser)
        .Op("HideBannerAds", &AdsManagerWrapper::HideBannerAds)
        .Op("HideRectBanner", &AdsManagerWrapper::HideRectBanner)
        .Op("ShowBannerAd", &AdsManagerWrapper::ShowBannerAd)
        .Op("ShowAppOpen", &AdsManagerWrapper::ShowAppOpen)
        .Op("OpenAdInspector", &AdsManagerWrapper::OpenAdInspector)
        .Op("Log", &AdsManagerWrapper::Log);
}

void AdsManagerWrapper::ResetClassState() {
    Instance = nullptr;
    RewardedVideoAction = nullptr;
    _isInitialized.reset();
}

// One manager per run: a second copy (its start-up scene loaded again) removes itself
// and leaves the first one, with its loaded ads and tiers, in charge. The first manager
// of a run finds no live Instance; the SDK state it inherits then belongs to an earlier
// engine in this process (tests, the headless runner), so it starts over.
void AdsManagerWrapper::Awake() {
    // A copy must not go on to Start, which would put it in Instance.
    if (Instance && Instance != this) {
        enabled = false;
        Destroy(this);
        return;
    }
    // Has to come before the assignment below, which would make the test fail every time. A stored
    // reward callback is left alone here.
    if (!Instance) _isInitialized.reset();
    Instance = this;
}

void AdsManagerWrapper::Start() {
    Instance = this;
    DontDestroyOnLoad(&gameObject());
    MobileAds::SetiOSAppPauseOnBackground(true);
    // Ad events reach this component and the game's reward handlers, so they are asked for on the
    // main thread, before any ad is requested.
    MobileAds::SetRaiseAdEventsOnMainThread(true);
    // With consent already on record the ads need not wait for the gathering below. When that
    // finishes it calls InitializeAdSdk again, which does nothing if the first start is running or
    // done, and tries again if it failed.
    if (_consentController->CanRequestAds()) InitializeAdSdk();
    InitializeAdSdkConsent();
}

void AdsManagerWrapper::InitializeAdSdk() {
    InitializeSdk(_isInitialized);
}

void AdsManagerWrapper::LoadAdsAfterInitialization() {
    LoadInterstitialAds(EcpmPeriority::HIGH);
    LoadRewardedAds(EcpmPeriority::HIGH);
}

void AdsManagerWrapper::InitializeAdSdkConsent() {
    Log::Info("Google Mobile Ads gathering consent.");
    _consentController->GatherConsent(
        [self = Ref<AdsManagerWrapper>(this)](std::optional<std::string> error) {
            if (self) self->OnConsentGathered(error);
        });
}

void AdsManagerWrapper::OnConsentGathered(const std::optional<std::string>& error) {
    if (error)
        Log::Error("Failed to gather consent with error: " + *error);
    else
        Log::Info(std::string("Google Mobile Ads consent updated: ") +
                  ConsentStatusName(_consentController->GetConsentStatus()));
    // Tested after an error as well: a failed update does not by itself rule out ads if the
    // controller still allows them.
    if (_consentController->CanRequestAds()) InitializeAdSdk();
}

void AdsManagerWrapper::OpenPrivacyOptions() {
    // The callback captures nothing, so it can run after this manager is gone. It only logs; it
    // does not start the SDK.
    _consentController->ShowPrivacyOptionsForm([](std::optional<std::string> error) {
        if (error)
            Log::Error("Failed to show consent privacy form with error: " + *error);
        else
            Log::Info("Privacy form opened successfully.");
    });
}

void AdsManagerWrapper::ShowInterstitial() {
    ShowInterstitialAds();
}

void AdsManagerWrapper::ShowRewardedVideo() {
    Log::Error("Rewarded_Called");
    // Both tests are needed: the slot is empty while a load is under way, and a loaded ad may no
    // longer be showable.
    if (_rewardedAd && _rewardedAd->CanShowAd()) {
        _rewardedAd->Show([self = Ref<AdsManagerWrapper>(this)](const Reward& reward) {
            if (self) self->OnRewardedShown(reward);
        });
    } else {
        Log::Info("Admob: Rewarded ad " + TierName(_RewardedPeriority) + " is not ready yet.");
    }
    // Also runs when nothing could be shown, which makes each request a fresh attempt to fill the
    // slot.
    LoadRewardedAds(_RewardedPeriority);
}

// The reward's type and amount are ignored; what the player gets is up to the stored handler.
void AdsManagerWrapper::OnRewardedShown(const Reward&) {
    RewardUser();
}

void AdsManagerWrapper::RewardUser() {
    // An empty slot is allowed: the reward then leaves only the log line.
    if (RewardedVideoAction) {
        // A copy: the handler may store a new callback in the slot while it runs.
        std::function<void()> action = RewardedVideoAction;
        Engine::Current().Guard(*this, "RewardUser", action);
    }
    Log::Info("Wow Rewarded to player successfully!");
}

void AdsManagerWrapper::ShowBanner(AdSize size, AdPosition position) {
    // Builds a new view on every call, at the tier the banner last tried. If HIGH failed and
    // MEDIUM was requested, the next call starts at MEDIUM.
    LoadBanner(_BannerPriority, size, position);
}

void AdsManagerWrapper::ShowRectBanner(AdSize, AdPosition position) {
    LoadBanner(_BannerPriority, AdSize::MediumRectangle, position);
}

void AdsManagerWrapper::HideBannerAds() {
    if (_bannerAd) _bannerAd->Hide();
}

void AdsManagerWrapper::HideRectBanner() {
    // There is one banner slot for both shapes, so hiding either hides the same view.
    HideBannerAds();
}

void AdsManagerWrapper::ShowBannerAd() {
    // Brings back the view that HideBannerAds hid, without a new request. Before the first
    // ShowBanner or ShowRectBanner there is no view, and nothing happens.
    if (_bannerAd) _bannerAd->Show();
}

void AdsManagerWrapper::ShowAppOpen() {
    AdShown = true;
}

void AdsManagerWrapper::ShowRewardedInterStitial(std::function<void()>) {}

void AdsManagerWrapper::ShowRewardedInterStitialHandler(std::function<void()>, std::string, bool) {}

void AdsManagerWrapper::OpenAdInspector() {
    Log::Info("Opening ad Inspector.");
    MobileAds::OpenAdInspector([](std::optional<AdError> error) {
        if (error)
            Log::Info("Ad Inspector failed to open with error: " + error->ToString());
        else
            Log::Info("Ad Inspector opened successfully.");
    });
}

void AdsManagerWrapper::Log(std::string text) {
    // The method's own name does not get in the way of the logger's: before "::" C++ lookup
    // ignores functions. No space is added, so "abc" logs "Admob Testabc".
    Log::Info("Admob Test" + text);
}
