#pragma once
// FakeLoadingAdHandler: a panel that freezes the game (time scale 0) behind a medium-
// rectangle banner and a countdown, then offers its close button. The countdown runs on
// real time, so it goes on while the game is frozen; the close button shows once fewer
// than one whole second is left. Hiding the panel unfreezes the game and puts back the
// banner the menu screen underneath wants.
#include "platform/core/Behaviour.h"
#include "platform/core/EventList.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

class FakeLoadingAdHandler : public Behaviour {
    COMPONENT(FakeLoadingAdHandler)
public:
    static void Describe(TypeBuilder<FakeLoadingAdHandler>& t);

    EventList onEnable;
    EventList onDisable;
    Ref<GameObject> mainMenuLoading;  // may be empty
    Ref<Image> timeFillImage;
    Ref<Text> timeText;
    float timeToEnable_Cross_BTN = 0;
    Ref<GameObject> time_GB;
    Ref<GameObject> cross_Btn_GB;
    float time = 0;
    float fillTime = 0;
    bool disableAuto = false;

    void ShowBanners();
    void HideBanners();

protected:
    void OnEnable() override;
    void Update() override;
    void OnDisable() override;

private:
    static void ShowTopBanner();
    // In the menu: the banner of the screen the panel uncovers.
    void RestoreMenuBanner();
};
