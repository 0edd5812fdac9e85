#include "scenes/menu/MenuOverlays.h"

#include "audio/OnEnableDisable.h"
#include "monetization/AdsControllerScript.h"
#include "scenes/menu/MenuContext.h"
#include "scenes/ui/FakeLoadingPanel.h"
#include "startup/Consent.h"
#include "startup/FakeLoadingAdHandler.h"
#include "startup/GDRPPopupCallbacks.h"
#include "startup/LoadingOffScript.h"
#include "startup/loadingtext.h"

namespace {

// Fill units per second of game time: the bar fills in about 1.3 s, just before the
// scene changes 1.5 s after the panel shows.
constexpr float kLoadingBarSpeed = 0.75f;

}  // namespace

void MenuOverlays::Build(MenuContext& menu) {
    BuildLoadingPanels(menu);
    BuildFakeLoading(menu);
    BuildSettingsQuestions(menu);
    BuildConsentPopup(menu);
}

// A loading panel: the bar with its percentage and status word; the panel reports the
// start of the loading each time it shows. Everything sits above the bottom-left corner,
// where the rectangle banner shows while it loads.
GameObject* MenuOverlays::LoadingPanel(MenuContext& menu, const std::string& name) {
    GameObject* panel = MenuContext::Screen(name, *menu.canvas, false, "loading_background");
    panel->AddComponent<LoadingOffScript>();
    Image* bar =
        SceneKit::AddBar(name + "Bar", *panel, Place::Center(0, -50, 800, 30), "loading_bar");
    loadingtext* progress = bar->gameObject().AddComponent<loadingtext>();
    progress->speed = kLoadingBarSpeed;
    progress->text =
        SceneKit::AddText(name + "Percent_Text", *panel, Place::Center(0, -88, 200, 36), "0%", 26);
    progress->textNormal = SceneKit::AddText(name + "Status_Text", *panel,
                                             Place::Center(0, -10, 400, 36), "Loading...", 26);
    return panel;
}

void MenuOverlays::BuildLoadingPanels(MenuContext& menu) {
    BeforeGameUIHandler* controller = menu.controller;
    // The level screen's panel carries the tip and the title the menu prepares.
    GameObject* loading = LoadingPanel(menu, "Loading");
    controller->loadingImage = loading;
    controller->loadingText = SceneKit::AddText("LoadingTitle_Text", *loading,
                                                Place::Center(0, 200, 600, 70), "Loading", 44);
    menu.language->tips =
        SceneKit::AddText("TipsCaption_Text", *loading, Place::Center(0, 120, 300, 40), "Tips", 30);
    controller->tipsText =
        SceneKit::AddText("Tip_Text", *loading, Place::Center(0, 60, 1000, 60), "", 26);
    controller->tips = {"Take head shots to earn maximum coins...",
                        "Buy high specs weapons to save yourself...",
                        "Use special glasses to see hidden enemies..."};

    // The panel of the quick paths (the desert list, map 5, "Next"); it asks for the
    // loading banner itself, as the level screen's play button does for the other panel.
    GameObject* quick = LoadingPanel(menu, "Loading2");
    controller->loading2 = quick;
    // Nothing prepares this panel's texts when it opens: they follow the language.
    menu.language->loading = SceneKit::AddText("Loading2Title_Text", *quick,
                                               Place::Center(0, 200, 600, 70), "Loading", 44);
    SceneKit::Translated(*menu.language->loading, "Loading");
    Text* tip =
        SceneKit::AddText("Loading2Tip_Text", *quick, Place::Center(0, 60, 1000, 60), "", 26);
    SceneKit::Translated(*tip, "Take head shots to earn maximum coins...");
    quick->AddComponent<OnEnableDisable>()->onEnable.AddCall(controller, "ShowBannerLoading");
}

// Shown over the chapter map once a level is picked: it freezes the menu behind the
// rectangle banner for a countdown; its close button then starts the loading panel.
// While it shows, the menu canvas draws over everything.
void MenuOverlays::BuildFakeLoading(MenuContext& menu) {
    GameObject* panel = MenuContext::Screen("FakeLoading", *menu.canvas, false, "dim");
    menu.map->fakeLoading = panel;
    const FakeLoadingPanel::Parts parts =
        FakeLoadingPanel::Fill(*panel, "Getting your mission ready...");
    FakeLoadingAdHandler* handler = parts.handler;
    handler->mainMenuLoading = menu.controller->loadingImage;
    parts.close->onClick.AddCall(panel, "SetActive", false);
    parts.close->onClick.AddCall(menu.controller, "LevelSelectionPlay");

    AdsControllerScript* layout = panel->AddComponent<AdsControllerScript>();
    layout->Canvas = menu.canvas;
    handler->onEnable.AddCall(layout, "ChangeLayout");
    handler->onDisable.AddCall(layout, "BackToNormalLayout");
}

// Two ways back to the consent popup from the options: the menu's own privacy question
// and the consent-settings entry's. Both reopen the popup at its first step.
void MenuOverlays::BuildSettingsQuestions(MenuContext& menu) {
    struct Question {
        const char* name;
        Component* target;
        const char* yes;
        const char* no;
    };
    const Question questions[] = {
        {"SettingsPopup", menu.controller, "OnSettingsYesClicked", "OnSettingsNoClicked"},
        {"GDRPSettingPopup", menu.consentEntry, "OnGDRPSettingsYesClicked",
         "OnGDRPSettingsNoClicked"},
    };
    for (const Question& q : questions) {
        const std::string name = q.name;
        GameObject* popup = MenuContext::Popup(name, *menu.canvas, 600, 320, false);
        GameObject& box = MenuContext::BoxOf(*popup);
        SceneKit::AddText(name + "Question_Text", box, Place::Center(0, 60, 540, 90),
                          "Do you want to review your privacy choices?", 28);
        Button* yes =
            SceneKit::AddButton(name + "Yes", box, Place::Center(-120, -70, 200, 70), "Yes");
        menu.Click(*yes);
        yes->onClick.AddCall(q.target, q.yes);
        Button* no = SceneKit::AddButton(name + "No", box, Place::Center(120, -70, 200, 70), "No");
        menu.Click(*no);
        no->onClick.AddCall(q.target, q.no);
        if (q.target == menu.controller)
            menu.controller->SettingsPopup = popup;
        else
            menu.consentEntry->GDRPSettingPopup = popup;
    }
}

// The menu's consent popup. Its consent panel shows the policy text with accept,
// decline and privacy buttons once the text is in; the two-step acknowledgement is
// handled by a popup callbacks component beside it (not on the popup: it hides its own
// object when the consent was confirmed before, which must not hide the popup).
void MenuOverlays::BuildConsentPopup(MenuContext& menu) {
    BeforeGameUIHandler* controller = menu.controller;
    GameObject* popup = MenuContext::Popup("GDPRPopup", *menu.canvas, 820, 560, false);
    GameObject& box = MenuContext::BoxOf(*popup);
    controller->GDPRPopup = menu.consentEntry->GDPRPopup = popup;

    Consent* consent = popup->AddComponent<Consent>();
    consent->Heading = SceneKit::AddText("ConsentHeading_Text", box,
                                         Place::Corner({0.5f, 1}, 0, -16, 760, 50), "", 32);
    consent->mText = SceneKit::AddText("ConsentBody_Text", box, Place::Center(0, 90, 760, 220), "",
                                       20, TextAnchor::UpperLeft);
    auto consentButton = [&](const char* name, float x, const char* label, const char* op) {
        Button* button = SceneKit::AddButton(name, box, Place::Center(x, -60, 220, 56), label);
        button->onClick.AddCall(consent, op);
        button->gameObject().SetActive(false);  // shown once the text is in
        return &button->gameObject();
    };
    consent->AcceptButton = consentButton("ConsentAccept", -250, "Accept", "ConsentAccepted");
    consent->DeclineButton = consentButton("ConsentDecline", 0, "Decline", "ConsentDeclined");
    consent->PrivacyPolicyButton =
        consentButton("ConsentPrivacy", 250, "Privacy policy", "PrivacyPolicy");

    GameObject* steps = SceneKit::AddGroup("GDPRPopupSteps", *menu.canvas, Place::Fill());
    GDRPPopupCallbacks* callbacks = steps->AddComponent<GDRPPopupCallbacks>();
    const Place left = Place::Center(-150, -180, 260, 64),
                right = Place::Center(150, -180, 260, 64);
    Button* accept = SceneKit::AddButton("AcceptStep", box, left, "I accept");
    accept->onClick.AddCall(callbacks, "IAcceptedButtonClicked");
    GameObject* accepted =
        &SceneKit::AddImage("AfterAccept", box, left, "accepted_mark")->gameObject();
    Button* waiting = SceneKit::AddButton("OkStep", box, right, "Confirm", "button_disabled");
    waiting->interactable = false;  // lit only once accepted
    Button* confirm = SceneKit::AddButton("AfterOk", box, right, "Confirm");
    confirm->onClick.AddCall(callbacks, "AfterOkButtonClicked");
    confirm->onClick.AddCall(popup, "SetActive", false);
    accepted->SetActive(false);
    confirm->gameObject().SetActive(false);

    controller->AccetptButton = menu.consentEntry->IAccetptedButton = callbacks->IAccetptedButton =
        &accept->gameObject();
    controller->AfterAccetpt = menu.consentEntry->IAcceptedDone = callbacks->IAcceptedDoneButton =
        accepted;
    controller->OkButton = menu.consentEntry->OkButton = callbacks->OkButton =
        &waiting->gameObject();
    controller->AfterOk = menu.consentEntry->AfterOkButton = callbacks->AfterOkButton =
        &confirm->gameObject();
}
