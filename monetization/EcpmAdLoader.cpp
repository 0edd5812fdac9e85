/*
 * Loads and shows four ad formats, each stepping down through the tiers HIGH, MEDIUM and ALL. A
 * load empties the format's slot, records the tier and requests that tier's unit; a good answer
 * fills the slot, and a failed one requests the next tier until ALL has failed too. The recorded
 * tier outlives the load, so a later reload starts where the last one stopped, not at HIGH.
 * Derived classes own the initialization flag and choose the first loads. Callbacks that use the
 * loader test a handle to it first, since answers can outlive it.
 */
#include "monetization/EcpmAdLoader.h"

#include "platform/core/Log.h"
#include "platform/services/MobileAds.h"
#include "state/GameSettings.h"

namespace {

using EcpmPeriority = EcpmAdLoader::EcpmPeriority;

// The one place that fixes the order of the fallback. An empty result ends it, both after ALL and
// for a value outside the three names, so a run of failures makes at most three requests.
std::optional<EcpmPeriority> NextTier(EcpmPeriority failed) {
    switch (failed) {
        case EcpmPeriority::HIGH:
            return EcpmPeriority::MEDIUM;
        case EcpmPeriority::MEDIUM:
            return EcpmPeriority::ALL;
        default:
            return std::nullopt;
    }
}

template <class Ad>
std::string ResponseText(const Ad& ad) {
    // An ad without response info gives an empty text, so the log calls need no check of their
    // own.
    return ad.GetResponseInfo() ? ad.GetResponseInfo()->ToString() : std::string();
}

// Destroys the ad explicitly, because dropping this pointer would not end an ad that another
// shared pointer still holds. Clearing the slot afterwards makes a second call do nothing.
template <class Ad>
void Release(std::shared_ptr<Ad>& ad) {
    if (!ad) return;
    ad->Destroy();
    ad = nullptr;
}

}  // namespace

// The ids are copied once, at construction; a later change to the settings does not reach an
// existing loader.
EcpmAdLoader::EcpmAdLoader() {
    const GameSettings::Ads& ids = GameSettings::Get().ads;
    appOpenIdHigh = ids.appOpenIdHigh;
    appOpenIdMed = ids.appOpenIdMed;
    appOpenIdAll = ids.appOpenIdAll;
    bannerIdHigh = ids.bannerIdHigh;
    bannerIdMed = ids.bannerIdMed;
    bannerIdAll = ids.bannerIdAll;
    intertitialIdHigh = ids.intertitialIdHigh;
    intertitialIdMed = ids.intertitialIdMed;
    intertitialIdAll = ids.intertitialIdAll;
    rewardedIdHigh = ids.rewardedIdHigh;
    rewardedIdMed = ids.rewardedIdMed;
    rewardedIdAll = ids.rewardedIdAll;
}

std::string EcpmAdLoader::TierName(EcpmPeriority tier) {
    switch (tier) {
        case EcpmPeriority::HIGH:
            return "HIGH";
        case EcpmPeriority::MEDIUM:
            return "MEDIUM";
        case EcpmPeriority::ALL:
            return "ALL";
    }
    // Reached only by a value outside the three names: a tier of 7 is logged as "7".
    return std::to_string(static_cast<std::int32_t>(tier));
}

// The format must match one of the four names exactly, including case. An unknown format leaves
// the three pointers null and yields an empty id.
std::string EcpmAdLoader::GetAdUnitwithECPM(EcpmPeriority tier, const std::string& format) {
    const std::string* units[3] = {nullptr, nullptr, nullptr};
    if (format == "AppOpen") {
        units[0] = &appOpenIdHigh, units[1] = &appOpenIdMed, units[2] = &appOpenIdAll;
    } else if (format == "Banner") {
        units[0] = &bannerIdHigh, units[1] = &bannerIdMed, units[2] = &bannerIdAll;
    } else if (format == "Interstitial") {
        units[0] = &intertitialIdHigh, units[1] = &intertitialIdMed, units[2] = &intertitialIdAll;
    } else if (format == "Rewarded") {
        units[0] = &rewardedIdHigh, units[1] = &rewardedIdMed, units[2] = &rewardedIdAll;
    }
    const auto index = static_cast<std::int32_t>(tier);
    std::string id;
    // The tier doubles as the array index, so HIGH, MEDIUM and ALL must stay 0, 1 and 2.
    // Renumbering them would pick the wrong unit without any error; a tier outside the range gives
    // an empty id.
    if (index >= 0 && index < 3 && units[index]) id = *units[index];
    Log::Info("Admob: " + format + " Id :" + id);
    return id;
}

void EcpmAdLoader::InitializeSdk(std::optional<bool>& state) {
    // Returns both while a start is running and once it is done. Only an empty state, which is the
    // first call or one after a failure, goes further.
    if (state.has_value()) return;
    // Set before the SDK is called, so that a second request made before the answer is turned
    // away.
    state = false;
    Log::Info("Google Mobile Ads Initializing.");
    // `state` is class-level, so it outlives the call.
    MobileAds::Initialize(
        [self = Self(), flag = &state](std::optional<InitializationStatus> status) {
            if (!status) {
                Log::Error("Google Mobile Ads initialization failed.");
                // Back to empty rather than false, or no later call could try again.
                flag->reset();
                return;
            }
            for (const auto& [adapter, adapterStatus] : status->GetAdapterStatusMap())
                Log::Info("Adapter " + adapter + " is " +
                          AdapterStateName(adapterStatus.initializationState));
            Log::Info("Google Mobile Ads initialization complete.");
            *flag = true;
            // The state is already done by now, even if the loader is gone; in that case nothing
            // is loaded here.
            if (self) self->LoadAdsAfterInitialization();
        });
}

void EcpmAdLoader::LoadInterstitialAds(EcpmPeriority tier) {
    // From here until a good answer the slot is empty, so a show request in between reports that
    // the ad is not ready.
    Release(_interstitialAd);
    // Recorded before the request because the answer carries no tier: OnInterstitialAnswer reads
    // it here for its log and for the next step down.
    _IntertitialPeriority = tier;
    std::string id = GetAdUnitwithECPM(tier, "Interstitial");
    InterstitialAd::Load(
        id, AdRequestBuild(),
        [self = Self()](std::shared_ptr<InterstitialAd> ad, std::optional<LoadAdError> error) {
            if (self) self->OnInterstitialAnswer(std::move(ad), std::move(error));
        });
}

// Traced from HIGH: an error requests MEDIUM, another error requests ALL, and a third stops with
// the slot empty. The next show request then asks for ALL again.
void EcpmAdLoader::OnInterstitialAnswer(std::shared_ptr<InterstitialAd> ad,
                                        std::optional<LoadAdError> error) {
    const std::string tier = TierName(_IntertitialPeriority);
    if (error) {
        Log::Info("Admob: Interstitial ad " + tier +
                  " failed to load an ad with error : " + error->ToString());
        return LoadNextECPMInterstitialAd(_IntertitialPeriority);
    }
    // Neither an ad nor an error is treated as a failed load, so the fallback still moves on.
    if (!ad) {
        Log::Info(
            "Admob: Unexpected error: Interstitial load event fired with null ad and null "
            "error.");
        return LoadNextECPMInterstitialAd(_IntertitialPeriority);
    }
    Log::Info("Admob: Interstitial ad " + tier +
              " loaded successfully with response : " + ResponseText(*ad));
    _interstitialAd = std::move(ad);
    // Uses the slot, not the parameter, which is empty after the move.
    RegisterEventHandlersInterstitialAds(*_interstitialAd);
}

// Works like the interstitial load, except that the callback also carries the tier it asked for.
void EcpmAdLoader::LoadRewardedAds(EcpmPeriority tier) {
    Release(_rewardedAd);
    _RewardedPeriority = tier;
    std::string id = GetAdUnitwithECPM(tier, "Rewarded");
    RewardedAd::Load(
        id, AdRequestBuild(),
        [self = Self(), tier](std::shared_ptr<RewardedAd> ad, std::optional<LoadAdError> error) {
            if (self) self->OnRewardedAnswer(tier, std::move(ad), std::move(error));
        });
}

// The requested tier is used only in the success log; both failure paths step down from the
// recorded one.
void EcpmAdLoader::OnRewardedAnswer(EcpmPeriority requested, std::shared_ptr<RewardedAd> ad,
                                    std::optional<LoadAdError> error) {
    if (error) {
        Log::Info("Admob: Rewarded ad failed " + TierName(_RewardedPeriority) +
                  " to load an ad with error : " + error->ToString());
        return LoadNextECPMRewardedAd(_RewardedPeriority);
    }
    if (!ad) {
        // The next request goes out before the message is logged, so the next tier's id line can
        // appear above it.
        LoadNextECPMRewardedAd(_RewardedPeriority);
        Log::Info("Admob: This is an unexpected error, please report this bug if it happens");
        return;
    }
    Log::Info("Admob: Rewarded ad " + TierName(requested) +
              " loaded Successfully with response : " + ResponseText(*ad));
    _rewardedAd = std::move(ad);
    RegisterEventHandlersRewardedAd(*_rewardedAd);
}

void EcpmAdLoader::LoadBanner(EcpmPeriority tier, AdSize size, AdPosition position) {
    // Size and position are kept so that a fallback can rebuild the same banner at a lower tier.
    // They arrive by value, so LoadNextECPMBannerAd can pass in these very members.
    adSize = size;
    bannerPosition = position;
    Log::Info("Admob: Banner view loading with " + TierName(tier));
    // The old view goes before the new one is made, so this loader holds one banner at a time.
    Release(_bannerAd);
    _BannerPriority = tier;
    std::string id = GetAdUnitwithECPM(tier, "Banner");
    // Unlike the other formats, the slot is filled before the load has succeeded: the view exists
    // at once, and the outcome arrives through its events.
    _bannerAd = BannerView::Create(id, size, position);
    _bannerAd->LoadAd(AdRequestBuild());
    RegisterEventHandlersBannerAds();
}

// The tier is stored before the request, as OnAppOpenAnswer depends on it.
void EcpmAdLoader::LoadAppOpen(EcpmPeriority tier) {
    Release(_appOpenAd);
    _AppOpenPriority = tier;
    std::string id = GetAdUnitwithECPM(tier, "AppOpen");
    AppOpenAd::Load(
        id, AdRequestBuild(),
        [self = Self()](std::shared_ptr<AppOpenAd> ad, std::optional<LoadAdError> error) {
            if (self) self->OnAppOpenAnswer(std::move(ad), std::move(error));
        });
}

// A load error falls to the next tier like the other full-screen formats, so a rejected
// high-price app-open unit does not leave the format without an ad.
void EcpmAdLoader::OnAppOpenAnswer(std::shared_ptr<AppOpenAd> ad,
                                   std::optional<LoadAdError> error) {
    const std::string tier = TierName(_AppOpenPriority);
    if (error) {
        Log::Info("Admob: AppOpen ad " + tier +
                  " failed to load an ad with error : " + error->ToString());
        return LoadNextECPMAppOpenAd(_AppOpenPriority);
    }
    if (!ad) {
        Log::Info("Admob: AppOpen ad failed to load " + tier + " with response : ");
        return LoadNextECPMAppOpenAd(_AppOpenPriority);
    }
    Log::Info("Admob: App open ad loaded with response : " + ResponseText(*ad));
    _appOpenAd = std::move(ad);
    RegisterEventHandlers(*_appOpenAd);
}

// Does nothing after ALL, which is what ends the chain of loads and answers.
void EcpmAdLoader::LoadNextECPMInterstitialAd(EcpmPeriority failed) {
    if (auto next = NextTier(failed)) LoadInterstitialAds(*next);
}

void EcpmAdLoader::LoadNextECPMRewardedAd(EcpmPeriority failed) {
    if (auto next = NextTier(failed)) LoadRewardedAds(*next);
}

void EcpmAdLoader::LoadNextECPMBannerAd(EcpmPeriority failed) {
    if (auto next = NextTier(failed)) LoadBanner(*next, adSize, bannerPosition);
}

void EcpmAdLoader::LoadNextECPMAppOpenAd(EcpmPeriority failed) {
    if (auto next = NextTier(failed)) LoadAppOpen(*next);
}

void EcpmAdLoader::RegisterEventHandlersBannerAds() {
    // A weak handle: the view owns these handlers, so a strong one would keep it alive.
    std::weak_ptr<BannerView> view = _bannerAd;
    _bannerAd->onBannerAdLoaded += [self = Self(), view] {
        if (!self) return;
        auto banner = view.lock();
        // The tier is read when the event fires, not when the handler was added. If the view is
        // gone by then, the response part stays empty.
        Log::Info("Admob: Banner view loaded " + TierName(self->_BannerPriority) +
                  " an ad with response : " + (banner ? ResponseText(*banner) : std::string()));
    };
    _bannerAd->onBannerAdLoadFailed += [self = Self()](const LoadAdError& error) {
        if (self) self->OnBannerLoadFailed(error);
    };
    _bannerAd->onAdFullScreenContentOpened +=
        [] { Log::Info("Admob: Banner view full screen content opened."); };
    _bannerAd->onAdFullScreenContentClosed +=
        [] { Log::Info("Admob: Banner view full screen content closed."); };
}

void EcpmAdLoader::OnBannerLoadFailed(const LoadAdError& error) {
    Log::Info("Admob: Banner view " + TierName(_BannerPriority) +
              " failed to load an ad with error : " + error.ToString());
    // The fallback would stop at ALL by itself; the test is here to log that no tier had a banner.
    if (_BannerPriority != EcpmPeriority::ALL)
        LoadNextECPMBannerAd(_BannerPriority);
    else
        Log::Info("Admob: Not At All Banner view " + TierName(EcpmPeriority::ALL) + " load");
}

void EcpmAdLoader::RegisterEventHandlersInterstitialAds(InterstitialAd& ad) {
    ad.onAdFullScreenContentOpened +=
        [] { Log::Info("Admob: Interstitial ad full screen content opened."); };
    ad.onAdFullScreenContentClosed +=
        [] { Log::Info("Admob: Interstitial ad full screen content closed."); };
    // A failed show counts against the tier like a failed load. Whether this fires before or after
    // the reload in ShowInterstitialAds, a failure at HIGH leads to a request for MEDIUM; at ALL
    // only the reload remains.
    ad.onAdFullScreenContentFailed += [self = Self()](const AdError& error) {
        if (!self) return;
        EcpmPeriority tier = self->_IntertitialPeriority;
        Log::Info("Admob: Interstitial ad " + TierName(tier) +
                  " failed to open full screen content with error : " + error.ToString());
        if (tier != EcpmPeriority::ALL) self->LoadNextECPMInterstitialAd(tier);
    };
}

void EcpmAdLoader::RegisterEventHandlersRewardedAd(RewardedAd& ad) {
    ad.onAdFullScreenContentOpened +=
        [] { Log::Info("Admob: Rewarded ad full screen content opened."); };
    ad.onAdFullScreenContentClosed +=
        [] { Log::Info("Admob: Rewarded ad full screen content closed."); };
    ad.onAdFullScreenContentFailed += [self = Self()](const AdError& error) {
        if (!self) return;
        Log::Info("Admob: Rewarded ad failed to open full screen content with error : " +
                  error.ToString());
        EcpmPeriority tier = self->_RewardedPeriority;
        // At ALL there is no lower tier, so the failure is only logged.
        if (tier != EcpmPeriority::ALL) self->LoadNextECPMRewardedAd(tier);
    };
}

void EcpmAdLoader::RegisterEventHandlers(AppOpenAd& ad) {
    ad.onAdFullScreenContentOpened += [self = Self()] {
        if (self) Log::Info("Admob: AppOpen view opened " + TierName(self->_AppOpenPriority));
    };
    ad.onAdFullScreenContentClosed += [self = Self()] {
        if (self) Log::Info("Admob: AppOpen view closed " + TierName(self->_AppOpenPriority));
    };
    ad.onAdFullScreenContentFailed += [self = Self()](const AdError&) {
        if (!self) return;
        // The show already reloaded, so the stored ad is usually gone; log without it.
        Log::Info("Admob: AppOpen view loaded " + TierName(self->_AppOpenPriority) +
                  " an ad with response : " +
                  (self->_appOpenAd ? ResponseText(*self->_appOpenAd) : std::string()));
        // Needs no test for ALL, since the step down ends there by itself.
        self->LoadNextECPMAppOpenAd(self->_AppOpenPriority);
    };
}

// Ends in a reload on both paths: after a show to replace the used ad, and otherwise to try again.
void EcpmAdLoader::ShowInterstitialAds() {
    if (_interstitialAd && _interstitialAd->CanShowAd()) {
        Log::Info("Admob: InterstitialAd Showing");
        _interstitialAd->Show();
    } else {
        Log::Info("Admob: Interstitial ad " + TierName(_IntertitialPeriority) +
                  " is not ready yet.");
    }
    // Asks for the recorded tier: once the format has fallen to ALL, show requests keep loading
    // ALL until someone calls the load with a higher tier.
    LoadInterstitialAds(_IntertitialPeriority);
}

// Differs from the interstitial: a request that finds no ready ad returns without starting a load,
// so after every tier has failed the slot stays empty until LoadAppOpen is called again.
void EcpmAdLoader::ShowAppOpenAd() {
    if (!_appOpenAd || !_appOpenAd->CanShowAd()) {
        Log::Info("Admob: App open ad is not ready yet.");
        return;
    }
    Log::Info("Admob: App open ad is showing.");
    _appOpenAd->Show();
    LoadAppOpen(_AppOpenPriority);
}
