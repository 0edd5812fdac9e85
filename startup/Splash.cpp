/*
 * Gives the sample scene three bindable operations: one locks the two controls, and the
 * initialization callback logs and then goes through LevelLoad to change scene.
 */
#include "startup/Splash.h"

#include "platform/core/Log.h"
#include "platform/core/SceneManager.h"

void Splash::Describe(TypeBuilder<Splash>& t) {
    t.Op("InitializeButtonPressed", &Splash::InitializeButtonPressed)
        .Op("onRelayaAdsInitialization", &Splash::onRelayaAdsInitialization)
        .Op("LevelLoad", &Splash::LevelLoad);
    t.Field("UserConsentToggle", &Splash::UserConsentToggle)
        .Field("initButton", &Splash::initButton);
}

// Nothing in this class makes the controls interactable again.
void Splash::InitializeButtonPressed() {
    initButton->interactable = false;
    UserConsentToggle->interactable = false;
}

void Splash::onRelayaAdsInitialization() {
    Log::Info("Splash: onRelayaAdsInitialization called ");
    LevelLoad();
}

void Splash::LevelLoad() {
    SceneManager::LoadScene("RelayaAdsSample");
}
