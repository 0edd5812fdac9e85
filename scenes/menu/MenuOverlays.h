#pragma once
// MenuOverlays: what comes over every screen, in draw order. The two loading panels (each
// with its progress bar that loads the chosen gameplay scene), the fake-loading panel
// that the chapter map shows after a level is picked (its close button starts the
// loading panel), and the consent popups: the two settings questions and the consent
// popup itself, with its panel text and its two-step acknowledgement.
#include <string>

class MenuContext;
class GameObject;

class MenuOverlays {
public:
    static void Build(MenuContext& menu);

private:
    static GameObject* LoadingPanel(MenuContext& menu, const std::string& name);
    static void BuildLoadingPanels(MenuContext& menu);
    static void BuildFakeLoading(MenuContext& menu);
    static void BuildSettingsQuestions(MenuContext& menu);
    static void BuildConsentPopup(MenuContext& menu);
};
