#pragma once
// Consent: the privacy panel with accept, decline and privacy-policy buttons. Its answer
// lives in "ConsentValue" (0 not answered, 1 declined, 2 accepted). On start it shows the
// policy text (downloaded when the device has a network, else the built-in one) to a
// player who declined before, and to one who has not answered on the first panel of the
// run; a player who accepted never sees it again and gets the remote configuration.
#include <string>

#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Text.h"

class Consent : public Behaviour {
    COMPONENT(Consent)
public:
    static void Describe(TypeBuilder<Consent>& t);

    // True at app start; cleared by the first panel of the run that loads its text.
    static inline bool firstRunOnly = true;

    std::string privacyLink;
    std::string privacyTextLink;
    Ref<GameObject> AcceptButton;
    Ref<GameObject> DeclineButton;
    Ref<GameObject> PrivacyPolicyButton;
    std::string PolicyText =
        "To make this game more fun to you we track how to play it. For example we track when "
        "you complete or Fail a specific level /tWe also want to show you some personalized "
        "Advertisements but we need yout consent for it. Please make a choice.";
    Ref<Text> mText;
    Ref<Text> Heading;

    Consent();

    void ConsentAccepted();
    void ConsentDeclined();
    void PrivacyPolicy();
    void InitEveryThingAfterConsent(int ConsentValue);
    int getConsentValue();
    void setContentValue(int status);
    void enableAllButtons();
    void getTextFromWeb();
    Routine GetTextFromWWW();

    // The markup test of a downloaded text: a body with "head", "div", "element" or
    // "script" anywhere is taken for a web page and not shown.
    static bool LooksLikeMarkup(const std::string& body);

protected:
    void Start() override;
    void OnApplicationQuit() override;

private:
    void ShowText(const std::string& text);
};
