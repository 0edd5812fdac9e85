#pragma once
// AdsHandler: a simpler twin of AdsManagerWrapper that no game code creates. It asks
// for no consent: it initializes the SDK when it starts and then loads all four formats
// at HIGH. Its banner is always a medium rectangle at the scene-set bannerPosition, and
// its rewarded ad pays nothing but two log lines (there is no callback slot).
#include <optional>

#include "monetization/EcpmAdLoader.h"
#include "platform/services/Reward.h"

class AdsHandler : public EcpmAdLoader {
    COMPONENT(AdsHandler)
public:
    static void Describe(TypeBuilder<AdsHandler>& t);

    // Empty: not started; false: running; true: done.
    static inline std::optional<bool> _isInitialized;
    // Forgets the class-level state (app start and tests).
    static void ResetClassState() { _isInitialized.reset(); }

    void Start() override;
    void InitializeAdSdk();
    // Shows the existing banner view again (no reload).
    void ShowBanner();
    void HideBannerAds();
    void ShowRewardedAds();

protected:
    void LoadAdsAfterInitialization() override;

private:
    void OnRewardEarned(const Reward& reward);
};
