#pragma once
// Splash: the advertising sample's start screen. The game itself never calls it; a scene
// may bind its button and its initialization callback.
#include "platform/core/Behaviour.h"
#include "platform/ui/Button.h"
#include "platform/ui/Toggle.h"

class Splash : public Behaviour {
    COMPONENT(Splash)
public:
    static void Describe(TypeBuilder<Splash>& t);

    Ref<Toggle> UserConsentToggle;
    Ref<Button> initButton;

    // The two controls stop reacting.
    void InitializeButtonPressed();
    void onRelayaAdsInitialization();
    // Loads the sample scene "RelayaAdsSample" at once.
    void LevelLoad();
};
