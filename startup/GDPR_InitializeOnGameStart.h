#pragma once
// GDPR_InitializeOnGameStart: offers the consent popup again from a settings entry. On
// start it shows the popup until it has been confirmed once ("GDRPEnable" = 1); after
// that it keeps it hidden and starts the remote configuration.
#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"

class GDPR_InitializeOnGameStart : public Behaviour {
    COMPONENT(GDPR_InitializeOnGameStart)
public:
    static void Describe(TypeBuilder<GDPR_InitializeOnGameStart>& t);

    static inline Ref<GDPR_InitializeOnGameStart> instance;

    Ref<GameObject> GDRPSettingPopup;
    Ref<GameObject> GDPRPopup;
    Ref<GameObject> IAccetptedButton;
    Ref<GameObject> IAcceptedDone;
    Ref<GameObject> OkButton;
    Ref<GameObject> AfterOkButton;

    // The cached instance, else the first one in the loaded scenes (then cached).
    static Ref<GDPR_InitializeOnGameStart> Instance();

    void OnGDRPClicked();
    void OnGDRPSettingsYesClicked();
    void OnGDRPSettingsNoClicked();

protected:
    void Start() override;
};
