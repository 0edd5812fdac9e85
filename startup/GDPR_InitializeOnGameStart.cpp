/*
 * Decides at start between showing the consent popup and starting the remote configuration, and
 * lets the player reopen the popup from a settings dialog. The stored GDRPEnable value drives the
 * choice in Start; the click handlers just switch objects on and off and leave that value alone.
 */
#include "startup/GDPR_InitializeOnGameStart.h"

#include "platform/prefs/Prefs.h"
#include "startup/RemoteValues.h"
#include "state/SavedKeys.h"

void GDPR_InitializeOnGameStart::Describe(TypeBuilder<GDPR_InitializeOnGameStart>& t) {
    t.Op("OnGDRPClicked", &GDPR_InitializeOnGameStart::OnGDRPClicked)
        .Op("OnGDRPSettingsYesClicked", &GDPR_InitializeOnGameStart::OnGDRPSettingsYesClicked)
        .Op("OnGDRPSettingsNoClicked", &GDPR_InitializeOnGameStart::OnGDRPSettingsNoClicked);
    t.StaticField("instance", &instance)
        .Field("GDRPSettingPopup", &GDPR_InitializeOnGameStart::GDRPSettingPopup)
        .Field("GDPRPopup", &GDPR_InitializeOnGameStart::GDPRPopup)
        .Field("IAccetptedButton", &GDPR_InitializeOnGameStart::IAccetptedButton)
        .Field("IAcceptedDone", &GDPR_InitializeOnGameStart::IAcceptedDone)
        .Field("OkButton", &GDPR_InitializeOnGameStart::OkButton)
        .Field("AfterOkButton", &GDPR_InitializeOnGameStart::AfterOkButton);
}

Ref<GDPR_InitializeOnGameStart> GDPR_InitializeOnGameStart::Instance() {
    // Searches again whenever the cached Ref is empty, so a failed search is retried at the next
    // call and the result can still be empty.
    if (!instance) instance = FindObjectOfType<GDPR_InitializeOnGameStart>();
    return instance;
}

void GDPR_InitializeOnGameStart::Start() {
    // Read once, here: confirming the popup later does not run the other branch until this
    // component starts again.
    if (Prefs::GetInt(SavedKeys::GDRPEnable) == 0) {
        GDPRPopup->SetActive(true);
    } else {
        GDPRPopup->SetActive(false);
        RemoteValues::Instance().iniliaze();
    }
}

void GDPR_InitializeOnGameStart::OnGDRPClicked() {
    GDRPSettingPopup->SetActive(true);
}

// Choosing yes swaps the dialog for the popup and undoes the button changes made by the popup's
// accept step, so both steps are asked again.
void GDPR_InitializeOnGameStart::OnGDRPSettingsYesClicked() {
    GDRPSettingPopup->SetActive(false);
    GDPRPopup->SetActive(true);
    // Back to the popup's first step: accept first, then confirm.
    IAccetptedButton->SetActive(true);
    IAcceptedDone->SetActive(false);
    OkButton->SetActive(true);
    AfterOkButton->SetActive(false);
}

void GDPR_InitializeOnGameStart::OnGDRPSettingsNoClicked() {
    GDRPSettingPopup->SetActive(false);
}
