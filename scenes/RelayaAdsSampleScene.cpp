/*
 * Builds the advertising sample's scene: a camera, an object carrying the ad manager, and one
 * panel with the start screen's controls and a button per ad operation. Buttons reach their
 * targets by operation name, so each string must match a name the target type binds. The manager
 * and the start screen component are created before the buttons that call them.
 */
#include "scenes/RelayaAdsSampleScene.h"

#include "monetization/AdsHandler.h"
#include "platform/services/AdPosition.h"
#include "scenes/ui/SceneKit.h"
#include "startup/Splash.h"

namespace {

void AddFormatButtons(GameObject& panel, AdsHandler& ads) {
    struct Entry {
        const char* name;
        const char* label;
        const char* operation;
    };
    // The operation names follow no single pattern, as ShowBanner and HideBannerAds show, so they
    // cannot be derived from the button names.
    const Entry entries[] = {
        {"ShowBannerButton", "Show banner", "ShowBanner"},
        {"HideBannerButton", "Hide banner", "HideBannerAds"},
        {"ShowInterstitialButton", "Show interstitial", "ShowInterstitialAds"},
        {"ShowRewardedButton", "Show rewarded", "ShowRewardedAds"},
        {"ShowAppOpenButton", "Show app open", "ShowAppOpenAd"},
    };
    int index = 0;
    for (const Entry& entry : entries) {
        // Table order sets the grid index, from 0 for "Show banner" to 4 for "Show app open".
        Button* button = SceneKit::AddButton(
            entry.name, panel, Place::Grid(index++, 1, 5, 360, 60, 16, 0, -60), entry.label);
        button->onClick.AddCall(&ads, entry.operation);
    }
}

}  // namespace

void RelayaAdsSampleScene::Build(Scene&) {
    SceneKit::AddCamera("Main Camera");
    GameObject* manager = GameObject::Create("AdsHandler");
    AdsHandler* ads = manager->AddComponent<AdsHandler>();
    ads->bannerPosition = AdPosition::Bottom;

    GameObject& canvas =
        SceneKit::AddCanvas("SampleCanvas", RenderMode::ScreenSpaceOverlay)->gameObject();
    GameObject* panel = SceneKit::AddPanel("SamplePanel", canvas, Place::Fill(), true, "panel");
    // Added ahead of the controls, so its toggle and button fields can be filled as those are
    // made.
    Splash* splash = panel->AddComponent<Splash>();
    SceneKit::AddText("SampleTitle", *panel, Place::Corner({0.5f, 1}, 0, -30, 800, 60),
                      "Ads sample", 36);
    splash->UserConsentToggle = SceneKit::AddToggle("UserConsentToggle", *panel,
                                                    Place::Corner({0.5f, 1}, -120, -110, 360, 40),
                                                    "I consent to personalised ads", true);
    splash->initButton = SceneKit::AddButton(
        "InitializeButton", *panel, Place::Corner({0.5f, 1}, 0, -170, 360, 60), "Initialize");
    splash->initButton->onClick.AddCall(splash, "InitializeButtonPressed");
    Button* reload = SceneKit::AddButton("ReloadSampleButton", *panel,
                                         Place::Corner({0.5f, 0}, 0, 30, 360, 60), "Start again");
    // Goes to another operation of the same Splash than the Initialize button does.
    reload->onClick.AddCall(splash, "onRelayaAdsInitialization");
    AddFormatButtons(*panel, *ads);
}
