/*
 * Asks the player for consent, stores the answer and starts the remote configuration once it is a
 * yes. Start decides from the stored answer and the static firstRunOnly flag whether to fetch the
 * policy text, and hides the panel if consent was given earlier. The fetch runs as a routine over
 * several frames and ends in ShowText, which also enables the buttons. Both answer methods store
 * the value, hide the panel and pass the answer on.
 */
#include "startup/Consent.h"

#include <memory>

#include "platform/core/Log.h"
#include "platform/prefs/Prefs.h"
#include "platform/services/Application.h"
#include "platform/services/WebText.h"
#include "startup/RemoteValues.h"
#include "state/GameSettings.h"
#include "state/SavedKeys.h"

void Consent::Describe(TypeBuilder<Consent>& t) {
    t.Op("ConsentAccepted", &Consent::ConsentAccepted)
        .Op("ConsentDeclined", &Consent::ConsentDeclined)
        .Op("PrivacyPolicy", &Consent::PrivacyPolicy)
        .Op("InitEveryThingAfterConsent", &Consent::InitEveryThingAfterConsent)
        .Op("getConsentValue", &Consent::getConsentValue)
        .Op("setContentValue", &Consent::setContentValue)
        .Op("enableAllButtons", &Consent::enableAllButtons)
        .Op("getTextFromWeb", &Consent::getTextFromWeb);
    t.StaticField("firstRunOnly", &firstRunOnly)
        .Field("privacyLink", &Consent::privacyLink)
        .Field("privacyTextLink", &Consent::privacyTextLink)
        .Field("AcceptButton", &Consent::AcceptButton)
        .Field("DeclineButton", &Consent::DeclineButton)
        .Field("PrivacyPolicyButton", &Consent::PrivacyPolicyButton)
        .Field("PolicyText", &Consent::PolicyText)
        .Field("mText", &Consent::mText)
        .Field("Heading", &Consent::Heading);
}

Consent::Consent()
    : privacyLink(GameSettings::Get().links.privacyPolicy),
      privacyTextLink(GameSettings::Get().links.privacyPolicyText) {}

void Consent::Start() {
    Heading->text = "Consent Required!";
    // The flag is cleared even for a player who accepted earlier; the separate test for 2 below
    // then hides the panel. With no answer stored and the flag already cleared, neither branch
    // runs and just the heading is set.
    if (firstRunOnly || getConsentValue() == 1) {
        firstRunOnly = false;
        if (Application::internetReachability() != NetworkReachability::NotReachable) {
            StartRoutine(GetTextFromWWW());
        } else {
            ShowText(PolicyText);
        }
    }
    if (getConsentValue() == 2) {
        gameObject().SetActive(false);
        InitEveryThingAfterConsent(getConsentValue());
    }
}

void Consent::OnApplicationQuit() {
    // The flag is static, so it outlives the panel and has to be set back by hand.
    firstRunOnly = true;
    Log::Info("Consent Destroyed.");
}

void Consent::ConsentAccepted() {
    setContentValue(2);
    gameObject().SetActive(false);
    InitEveryThingAfterConsent(2);
    Log::Info("Consent Accepted.");
}

void Consent::ConsentDeclined() {
    // A stored 1 brings the text and buttons back at the next Start, unlike 2, which hides the
    // panel.
    setContentValue(1);
    gameObject().SetActive(false);
    InitEveryThingAfterConsent(1);
    Log::Info("Consent Declined.");
}

void Consent::PrivacyPolicy() {
    Application::OpenURL(privacyLink);
}

// Goes by its argument, not the stored value. Any value other than 2 is logged as a call and
// starts nothing.
void Consent::InitEveryThingAfterConsent(int ConsentValue) {
    Log::Info("InitEveryThingAfterConsent");
    if (ConsentValue == 2) RemoteValues::Instance().iniliaze();
}

int Consent::getConsentValue() {
    const int value = Prefs::GetInt(SavedKeys::ConsentValue, 0);
    Log::Info("Consent Value is " + std::to_string(value));
    return value;
}

void Consent::setContentValue(int status) {
    Prefs::SetInt(SavedKeys::ConsentValue, status);
    Log::Info("Consent Set to Status.");
}

void Consent::enableAllButtons() {
    AcceptButton->SetActive(true);
    DeclineButton->SetActive(true);
    PrivacyPolicyButton->SetActive(true);
}

void Consent::getTextFromWeb() {
    StartRoutine(GetTextFromWWW());
}

// Every outcome ends in ShowText, so a failed download still leaves the player able to answer. An
// accepted text replaces PolicyText; after an error or a markup body the previous wording stays
// and is shown.
Routine Consent::GetTextFromWWW() {
    std::shared_ptr<const WebTextRequest> request = WebText::Send(privacyTextLink);
    // A plain per-frame check: a WaitUntil whose lambda holds a shared_ptr loses a
    // reference under g++ 12 (the awaited temporary is destroyed twice).
    while (!request->isDone()) co_await NextFrame();
    const WebTextResult& result = request->result();
    if (!result.ok) {
        Log::Info("There was");
    } else if (!LooksLikeMarkup(result.text)) {
        PolicyText = result.text;
    }
    ShowText(PolicyText);
}

// A case-sensitive substring search, so a word such as "ahead" counts as a match for "head".
bool Consent::LooksLikeMarkup(const std::string& body) {
    for (const char* word : {"head", "div", "element", "script"})
        if (body.find(word) != std::string::npos) return true;
    return false;
}

void Consent::ShowText(const std::string& text) {
    mText->text = text;
    enableAllButtons();
}
