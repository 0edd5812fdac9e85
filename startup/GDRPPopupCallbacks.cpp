/*
 * Handles the consent popup's two steps. The accept click swaps both button pairs, and the
 * confirming click closes the popup and stores 1 under GDRPEnable. Start reads that value and, if
 * it is 1, hides the popup at once and enables the splash component where one is set.
 */
#include "startup/GDRPPopupCallbacks.h"

#include "platform/prefs/Prefs.h"
#include "platform/services/Application.h"
#include "state/GameSettings.h"
#include "state/SavedKeys.h"

void GDRPPopupCallbacks::Describe(TypeBuilder<GDRPPopupCallbacks>& t) {
    t.Op("IAcceptedButtonClicked", &GDRPPopupCallbacks::IAcceptedButtonClicked)
        .Op("AfterOkButtonClicked", &GDRPPopupCallbacks::AfterOkButtonClicked)
        .Op("OnPrivacyButtonClicked", &GDRPPopupCallbacks::OnPrivacyButtonClicked);
    t.Field("splashScene", &GDRPPopupCallbacks::splashScene)
        .Field("IAccetptedButton", &GDRPPopupCallbacks::IAccetptedButton)
        .Field("IAcceptedDoneButton", &GDRPPopupCallbacks::IAcceptedDoneButton)
        .Field("OkButton", &GDRPPopupCallbacks::OkButton)
        .Field("AfterOkButton", &GDRPPopupCallbacks::AfterOkButton)
        .Field("URL_PrivacyPolicy", &GDRPPopupCallbacks::URL_PrivacyPolicy);
}

GDRPPopupCallbacks::GDRPPopupCallbacks()
    : URL_PrivacyPolicy(GameSettings::Get().links.privacyPolicy) {}

void GDRPPopupCallbacks::Start() {
    // Writes the 0 explicitly, so the key exists from here on even if the player never confirms.
    if (!Prefs::HasKey(SavedKeys::GDRPEnable)) Prefs::SetInt(SavedKeys::GDRPEnable, 0);
    if (Prefs::GetInt(SavedKeys::GDRPEnable) == 1) {
        if (splashScene) splashScene->enabled = true;
        gameObject().SetActive(false);
    }
}

// Stores nothing: a player who leaves after this step has not confirmed and meets the popup again
// at the next start.
void GDRPPopupCallbacks::IAcceptedButtonClicked() {
    IAccetptedButton->SetActive(false);
    IAcceptedDoneButton->SetActive(true);
    OkButton->SetActive(false);
    AfterOkButton->SetActive(true);
}

void GDRPPopupCallbacks::AfterOkButtonClicked() {
    gameObject().SetActive(false);
    Prefs::SetInt(SavedKeys::GDRPEnable, 1);
}

void GDRPPopupCallbacks::OnPrivacyButtonClicked() {
    Application::OpenURL(URL_PrivacyPolicy);
}
