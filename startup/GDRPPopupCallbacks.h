#pragma once
// GDRPPopupCallbacks: the start-up consent popup, a two-step acknowledgement (accept,
// then confirm) remembered in "GDRPEnable". Once confirmed on an earlier run it enables
// the splash and hides itself at start; otherwise it stays on screen. Confirming stores
// the flag and hides the popup; the scene's confirm button also enables the splash.
#include <string>

#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"
#include "startup/SplashScene.h"

class GDRPPopupCallbacks : public Behaviour {
    COMPONENT(GDRPPopupCallbacks)
public:
    static void Describe(TypeBuilder<GDRPPopupCallbacks>& t);

    Ref<SplashScene> splashScene;
    Ref<GameObject> IAccetptedButton;
    Ref<GameObject> IAcceptedDoneButton;
    Ref<GameObject> OkButton;
    Ref<GameObject> AfterOkButton;
    std::string URL_PrivacyPolicy;

    GDRPPopupCallbacks();

    void IAcceptedButtonClicked();
    void AfterOkButtonClicked();
    void OnPrivacyButtonClicked();

protected:
    void Start() override;
};
