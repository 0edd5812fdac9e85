#pragma once
// AdsManagerWrapper: the game's one advertisement manager, reached through Instance.
// It lives in the start-up scene and survives every scene load. When it starts it sets
// the SDK's options, initializes the SDK at once if consent from an earlier run allows
// ads, and gathers consent, which initializes it too. Initialization loads the first
// interstitial and rewarded ads at HIGH; banners load when a caller shows one. Each
// interstitial and rewarded show request reloads its format at the current tier.
//
// Reward contract: the caller stores its handler in RewardedVideoAction (best made with
// RewardCallback, which reaches the handler through a Ref), then calls
// Instance->ShowRewardedVideo(); the handler runs only when the reward is earned.
#include <functional>
#include <optional>
#include <string>

#include "monetization/EcpmAdLoader.h"
#include "platform/core/Ref.h"
#include "platform/services/ConsentController.h"
#include "platform/services/Reward.h"

class AdsManagerWrapper : public EcpmAdLoader {
    COMPONENT(AdsManagerWrapper)
public:
    static void Describe(TypeBuilder<AdsManagerWrapper>& t);

    static inline Ref<AdsManagerWrapper> Instance;
    bool AdShown = false;
    // Kept after use: the next reward runs it again unless a caller stores another.
    static inline std::function<void()> RewardedVideoAction;
    // Empty: not started; false: running; true: done.
    static inline std::optional<bool> _isInitialized;
    Ref<ConsentController> _consentController;

    // A reward callback that calls `method` on `handler` through a Ref: once the
    // handler's scene has ended, the call raises the missing-reference error (RewardUser
    // logs it) instead of touching a destroyed object.
    template <class T>
    static std::function<void()> RewardCallback(T* handler, void (T::*method)()) {
        return [target = Ref<T>(handler), method] { ((*target).*method)(); };
    }
    // Forgets the class-level state (app start and tests).
    static void ResetClassState();

    void Awake() override;
    void Start() override;

    void InitializeAdSdk();
    void InitializeAdSdkConsent();
    void OpenPrivacyOptions();

    void ShowInterstitial();
    void ShowRewardedVideo();
    void OnRewardedShown(const Reward& reward);
    void RewardUser();
    void ShowBanner(AdSize size, AdPosition position);
    // Always a medium rectangle, whatever `size` says.
    void ShowRectBanner(AdSize size, AdPosition position);
    void HideBannerAds();
    void HideRectBanner();
    void ShowBannerAd();
    void ShowAppOpen();
    void ShowRewardedInterStitial(std::function<void()> callback);
    void ShowRewardedInterStitialHandler(std::function<void()> reward, std::string msg,
                                         bool NoThanksAd);
    void OpenAdInspector();
    void Log(std::string text);

protected:
    void LoadAdsAfterInitialization() override;

private:
    void OnConsentGathered(const std::optional<std::string>& error);
};
