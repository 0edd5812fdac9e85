#pragma once
// MenuContext: what the menu's screen builders share while "MainMenu" is built: the menu
// canvas and the components that several screens wire their buttons and labels to (the
// menu controller, the audio manager, the language screen, the gun selection, the chapter
// map). Each builder adds its screens under the canvas in draw order and fills the
// references the components keep to them.
#include <string>

#include "audio/AudioManager.h"
#include "frontend/BeforeGameUIHandler.h"
#include "frontend/ChangeLanguage.h"
#include "frontend/GunsSelection.h"
#include "frontend/MapSelection_Script.h"
#include "scenes/ui/SceneKit.h"
#include "startup/GDPR_InitializeOnGameStart.h"

class MenuContext {
public:
    GameObject* canvas = nullptr;
    Camera* camera = nullptr;
    BeforeGameUIHandler* controller = nullptr;
    AudioManager* audio = nullptr;
    ChangeLanguage* language = nullptr;
    GunsSelection* guns = nullptr;
    MapSelection_Script* map = nullptr;
    Button* profileButton = nullptr;  // opens the player-name panel
    Button* endlessEntry = nullptr;   // the main menu's way to the endless card
    GameObject* endlessEntryLock = nullptr;
    GDPR_InitializeOnGameStart* consentEntry = nullptr;  // the options' consent settings

    // The button plays the menu click (for buttons whose operation has none of its own).
    void Click(Button& button) const;
    // The button clicks, then shows or hides `target`.
    void Toggles(Button& button, GameObject& target, bool show) const;
    // A coin box at the top-right of a screen; returns its balance label.
    static Text* CoinBox(const std::string& labelName, GameObject& screen);
    // A full-screen screen panel, hidden unless `shown`.
    static GameObject* Screen(const std::string& name, GameObject& parent, bool shown,
                              const std::string& background);
    // A modal popup: a dimmed full-screen panel (returned) holding a centred w x h box
    // named "<name>Box".
    static GameObject* Popup(const std::string& name, GameObject& parent, float w, float h,
                             bool shown);
    // The box of a popup made by Popup.
    static GameObject& BoxOf(GameObject& popup);
    // A screen title along the top, below the top banner.
    static Text* Title(const std::string& name, GameObject& screen, const std::string& text);
};
