/*
 * Starts the SDK through the shared loader, whose completion calls LoadAdsAfterInitialization to
 * fill the ad slots. The show and hide methods then work on whatever those slots hold, and an
 * empty slot is tolerated.
 */
#include "monetization/AdsHandler.h"

#include "platform/core/Log.h"
#include "platform/services/MobileAds.h"

void AdsHandler::Describe(TypeBuilder<AdsHandler>& t) {
    DescribeLoader(t);
    t.Op("InitializeAdSdk", &AdsHandler::InitializeAdSdk)
        .Op("ShowBanner", &AdsHandler::ShowBanner)
        .Op("HideBannerAds", &AdsHandler::HideBannerAds)
        .Op("ShowRewardedAds", &AdsHandler::ShowRewardedAds);
}

void AdsHandler::Start() {
    MobileAds::SetiOSAppPauseOnBackground(true);
    MobileAds::SetRaiseAdEventsOnMainThread(true);
    InitializeAdSdk();
}

void AdsHandler::InitializeAdSdk() {
    // The loader returns at once while this flag has a value, so repeated calls are harmless.
    InitializeSdk(_isInitialized);
}

void AdsHandler::LoadAdsAfterInitialization() {
    LoadAppOpen(EcpmPeriority::HIGH);
    LoadBanner(EcpmPeriority::HIGH, AdSize::MediumRectangle, bannerPosition);
    LoadInterstitialAds(EcpmPeriority::HIGH);
    LoadRewardedAds(EcpmPeriority::HIGH);
}

void AdsHandler::ShowBanner() {
    if (_bannerAd) _bannerAd->Show();
}

void AdsHandler::HideBannerAds() {
    if (_bannerAd) _bannerAd->Hide();
}

void AdsHandler::ShowRewardedAds() {
    if (_rewardedAd && _rewardedAd->CanShowAd()) {
        // The reward may arrive after this object is gone, so the callback tests its Ref first.
        _rewardedAd->Show([self = Ref<AdsHandler>(this)](const Reward& reward) {
            if (self) self->OnRewardEarned(reward);
        });
    } else {
        Log::Info("Admob: Rewarded ad " + TierName(_RewardedPeriority) + " is not ready yet.");
    }
    // Runs whether or not an ad was shown, at the tier last requested: after a fall to MEDIUM it
    // asks for MEDIUM.
    LoadRewardedAds(_RewardedPeriority);
}

void AdsHandler::OnRewardEarned(const Reward&) {
    Log::Info("Admob: Rewarded ad is showing.");
    Log::Info("Wow Rewarded to player successfully!");
}
