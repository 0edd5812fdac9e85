#pragma once
// EcpmAdLoader: what the two ad managers share. Each of the four formats (app-open,
// banner, interstitial, rewarded) has three ad units ordered by expected price: HIGH,
// MEDIUM and the catch-all ALL. A load starts at the unit of the format's tier; when the
// SDK answers with no ad, the next cheaper tier is tried (HIGH -> MEDIUM -> ALL, never
// back up), and the format's tier field keeps the lower tier for later requests.
// Every load first destroys the ad object it replaces. All SDK answers and ad events
// arrive on the game thread (frame step 2) and reach the manager through a Ref.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "platform/core/Behaviour.h"
#include "platform/services/AdError.h"
#include "platform/services/AdPosition.h"
#include "platform/services/AdRequest.h"
#include "platform/services/AdSize.h"
#include "platform/services/AppOpenAd.h"
#include "platform/services/BannerView.h"
#include "platform/services/InitializationStatus.h"
#include "platform/services/InterstitialAd.h"
#include "platform/services/RewardedAd.h"

class EcpmAdLoader : public Behaviour {
public:
    // The price tier of an ad unit; HIGH is tried first, ALL last.
    enum class EcpmPeriority : std::int32_t { HIGH = 0, MEDIUM = 1, ALL = 2 };

    // "HIGH", "MEDIUM" or "ALL"; the number for a value outside the list.
    static std::string TierName(EcpmPeriority tier);

    EcpmPeriority _BannerPriority = EcpmPeriority::HIGH;
    EcpmPeriority _IntertitialPeriority = EcpmPeriority::HIGH;
    EcpmPeriority _RewardedPeriority = EcpmPeriority::HIGH;
    EcpmPeriority _AppOpenPriority = EcpmPeriority::HIGH;

    std::shared_ptr<AppOpenAd> _appOpenAd;
    std::shared_ptr<BannerView> _bannerAd;
    std::shared_ptr<InterstitialAd> _interstitialAd;
    std::shared_ptr<RewardedAd> _rewardedAd;
    AdPosition bannerPosition = AdPosition::Top;
    AdSize adSize = AdSize::Banner;

    // Filled from the "ads" section of data/settings.json; the scene may override them.
    std::string appOpenIdHigh, appOpenIdMed, appOpenIdAll;
    std::string bannerIdHigh, bannerIdMed, bannerIdAll;
    std::string intertitialIdHigh, intertitialIdMed, intertitialIdAll;
    std::string rewardedIdHigh, rewardedIdMed, rewardedIdAll;

    // The unit of `format` ("AppOpen", "Banner", "Interstitial", "Rewarded") at `tier`;
    // empty for any other name or tier. Logs "Admob: <format> Id :<id>".
    std::string GetAdUnitwithECPM(EcpmPeriority tier, const std::string& format);
    AdRequest AdRequestBuild() { return AdRequest{}; }

    void LoadInterstitialAds(EcpmPeriority tier);
    void LoadRewardedAds(EcpmPeriority tier);
    void LoadBanner(EcpmPeriority tier, AdSize size, AdPosition position);
    void LoadAppOpen(EcpmPeriority tier);

    // The tier chain: reload the format one tier below the one that failed.
    void LoadNextECPMInterstitialAd(EcpmPeriority failed);
    void LoadNextECPMRewardedAd(EcpmPeriority failed);
    void LoadNextECPMBannerAd(EcpmPeriority failed);
    void LoadNextECPMAppOpenAd(EcpmPeriority failed);

    void RegisterEventHandlersBannerAds();
    void RegisterEventHandlersInterstitialAds(InterstitialAd& ad);
    void RegisterEventHandlersRewardedAd(RewardedAd& ad);
    void RegisterEventHandlers(AppOpenAd& ad);

    // Shows the stored interstitial if it can show, then reloads at the current tier.
    void ShowInterstitialAds();
    // Shows the stored app-open ad if it can show and then reloads; else only logs.
    void ShowAppOpenAd();

protected:
    EcpmAdLoader();

    // Initializes the SDK once per run: `state` is empty (not started), false (running)
    // or true (done); a failed initialization empties it again so a later call retries.
    void InitializeSdk(std::optional<bool>& state);
    // Runs when the SDK reports it is initialized.
    virtual void LoadAdsAfterInitialization() = 0;

    // Binds what both managers offer by name.
    template <class T>
    static void DescribeLoader(TypeBuilder<T>& t);

private:
    Ref<EcpmAdLoader> Self() { return Ref<EcpmAdLoader>(this); }
    void OnInterstitialAnswer(std::shared_ptr<InterstitialAd> ad, std::optional<LoadAdError> error);
    void OnRewardedAnswer(EcpmPeriority requested, std::shared_ptr<RewardedAd> ad,
                          std::optional<LoadAdError> error);
    void OnAppOpenAnswer(std::shared_ptr<AppOpenAd> ad, std::optional<LoadAdError> error);
    void OnBannerLoadFailed(const LoadAdError& error);
};

template <class T>
void EcpmAdLoader::DescribeLoader(TypeBuilder<T>& t) {
    t.Field("_BannerPriority", &EcpmAdLoader::_BannerPriority)
        .Field("_IntertitialPeriority", &EcpmAdLoader::_IntertitialPeriority)
        .Field("_RewardedPeriority", &EcpmAdLoader::_RewardedPeriority)
        .Field("_AppOpenPriority", &EcpmAdLoader::_AppOpenPriority)
        .Field("bannerPosition", &EcpmAdLoader::bannerPosition)
        .Field("appOpenIdHigh", &EcpmAdLoader::appOpenIdHigh)
        .Field("appOpenIdMed", &EcpmAdLoader::appOpenIdMed)
        .Field("appOpenIdAll", &EcpmAdLoader::appOpenIdAll)
        .Field("bannerIdHigh", &EcpmAdLoader::bannerIdHigh)
        .Field("bannerIdMed", &EcpmAdLoader::bannerIdMed)
        .Field("bannerIdAll", &EcpmAdLoader::bannerIdAll)
        .Field("intertitialIdHigh", &EcpmAdLoader::intertitialIdHigh)
        .Field("intertitialIdMed", &EcpmAdLoader::intertitialIdMed)
        .Field("intertitialIdAll", &EcpmAdLoader::intertitialIdAll)
        .Field("rewardedIdHigh", &EcpmAdLoader::rewardedIdHigh)
        .Field("rewardedIdMed", &EcpmAdLoader::rewardedIdMed)
        .Field("rewardedIdAll", &EcpmAdLoader::rewardedIdAll);
    t.Op("ShowInterstitialAds", &EcpmAdLoader::ShowInterstitialAds)
        .Op("ShowAppOpenAd", &EcpmAdLoader::ShowAppOpenAd);
}
