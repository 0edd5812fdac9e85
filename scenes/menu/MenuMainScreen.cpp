/*
 * Builds the main menu and the mode screen from code and wires their buttons. Handlers are bound
 * by name as strings, so a renamed handler must be renamed here too. Objects that other code needs
 * later are handed over as pointers through the menu context: labels to its language object,
 * images and the mode screen to its controller. The context's canvas, controller, language and
 * audio must therefore be set before Build runs.
 */
#include "scenes/menu/MenuMainScreen.h"

#include "frontend/LocalizationGeneric.h"
#include "frontend/ModeSelection_Script.h"
#include "scenes/menu/MenuContext.h"

namespace {

// The title's own wording per language (it is not in the kit's tables).
void AddTitle(GameObject& screen) {
    Text* title = SceneKit::AddText("GameTitle_Text", screen, Place::Center(0, 250, 900, 90),
                                    "SNIPER MISSIONS", 56);
    // The component sits on the title's own object; its English wording repeats the text given to
    // AddText, so change both together.
    LocalizationGeneric* wording = title->gameObject().AddComponent<LocalizationGeneric>();
    wording->englishText = "SNIPER MISSIONS";
    wording->germanText = "SCHARFSCHÜTZEN-MISSIONEN";
    wording->arabicText = "مهمات القناص";
    wording->ChineseText = "狙击任务";
    wording->PortugueseText = "MISSÕES DE FRANCO-ATIRADOR";
    wording->SpanishText = "MISIONES DE FRANCOTIRADOR";
    wording->RussianText = "СНАЙПЕРСКИЕ МИССИИ";
    wording->JapaneseText = "スナイパーミッション";
    wording->hindiText = "स्नाइपर मिशन";
    wording->FrenchText = "MISSIONS DE TIREUR D'ÉLITE";
    wording->koreanText = "저격 임무";
}

void AddBottomRow(MenuContext& menu, GameObject& screen) {
    BeforeGameUIHandler* controller = menu.controller;
    // The index picks one of six slots in a single row, so each entry needs its own index from 0
    // to 5.
    auto entry = [&](int index, const char* name, const char* label) {
        return SceneKit::AddButton(name, screen, Place::Grid(index, 6, 1, 180, 70, 16, 0, -280),
                                   label);
    };
    Button* options = entry(0, "OptionsButton", "Option");
    options->onClick.AddCall(controller, "OptionPress");
    // The language object keeps a pointer to the label inside the button, not to the button
    // itself.
    menu.language->setting = &SceneKit::LabelOf(*options);
    Button* games = entry(1, "MoreGamesButton", "Games");
    games->onClick.AddCall(controller, "MoreApps");
    menu.language->moreApps = &SceneKit::LabelOf(*games);
    Button* rate = entry(2, "RateUsButton", "RateUs");
    rate->onClick.AddCall(controller, "RateUs");
    menu.language->rateUS = &SceneKit::LabelOf(*rate);
    entry(3, "FreeCoinsButton", "Free coins")->onClick.AddCall(controller, "watchVideo");
    // The player-name panel it opens comes with the dialogs.
    menu.profileButton = entry(4, "ProfileButton", "Profile");
    entry(5, "ExitButton", "Exit")->onClick.AddCall(controller, "Exit_Button");
}

}  // namespace

void MenuMainScreen::Build(MenuContext& menu) {
    BeforeGameUIHandler* controller = menu.controller;
    GameObject* screen = MenuContext::Screen("MainMenu", *menu.canvas, true, "menu_background");
    AddTitle(*screen);
    controller->cashText = MenuContext::CoinBox("Cash_Text", *screen);

    Button* play = SceneKit::AddButton("PlayButton", *screen, Place::Center(0, 60, 340, 120),
                                       "Play", "play_button_0");
    play->onClick.AddCall(controller, "New_PlayButton");
    // The controller gets the button's own image, and the frame list starts with the sprite the
    // button was created with, so the first frame matches what is already on screen.
    controller->playBTNImage = play->GetComponent<Image>();
    controller->playBTN_Sprites = {"play_button_0", "play_button_1", "play_button_2"};
    menu.language->playMainMenu = &SceneKit::LabelOf(*play);

    // Mind the names: the object called PlayButton calls "New_PlayButton", while this entry and
    // the endless one call "PlayButton".
    SceneKit::AddButton("ChaptersButton", *screen, Place::Center(-300, 60, 200, 80), "Chapters")
        ->onClick.AddCall(controller, "PlayButton");
    Button* modes =
        SceneKit::AddButton("ModesButton", *screen, Place::Center(300, 60, 200, 80), "Modes");

    // The chapter map carries the endless mode's gate; this entry leads there.
    Button* endless = SceneKit::AddButton("EndlessMode_Button", *screen,
                                          Place::Center(0, -90, 340, 70), "Endless mode");
    endless->onClick.AddCall(controller, "PlayButton");
    menu.endlessEntry = endless;
    // The lock is a child that fills the endless button, so it moves and hides with it. It starts
    // hidden, and the context keeps the pointer for switching it on.
    menu.endlessEntryLock =
        &SceneKit::AddImage("EndlessMode_Lock", endless->gameObject(), Place::Fill(), "lock")
             ->gameObject();
    menu.endlessEntryLock->SetActive(false);

    AddBottomRow(menu, *screen);
    BuildModeScreen(menu);
    // BuildModeScreen has to run first: it sets Mode_Selection, which is dereferenced here.
    menu.Toggles(*modes, *controller->Mode_Selection, true);
}

void MenuMainScreen::BuildModeScreen(MenuContext& menu) {
    GameObject* screen =
        MenuContext::Screen("ModeSelection", *menu.canvas, false, "mode_background");
    // Stored before anything else is built; Build relies on it as soon as this method returns.
    menu.controller->Mode_Selection = screen;
    MenuContext::Title("ModeTitle_Text", *screen, "Choose a mode");
    ModeSelection_Script* modes = screen->AddComponent<ModeSelection_Script>();
    // Mode 0 goes straight to the loading panel with the chapter chosen last; mode 1 opens
    // the chapter map.
    const char* labels[] = {"Quick play", "Campaign"};
    // The mode number ties everything together: it picks the label, is the argument of Select_Mode
    // and is the card's position in Modes. Cards 380 wide centred at -220 and 220 span -410 to -30
    // and 30 to 410, which leaves a gap of 60.
    for (int mode = 0; mode < 2; ++mode) {
        const std::string name = "Mode" + std::to_string(mode);
        Button* card = SceneKit::AddButton(
            name, *screen, Place::Center(mode == 0 ? -220.0f : 220.0f, 20, 380, 300), labels[mode],
            "mode_card");
        card->onClick.AddCall(menu.audio, "PlayButtonSound");
        card->onClick.AddCall(modes, "Select_Mode", mode);
        // The card's second child is its "selected" marker.
        SceneKit::AddImage(name + "Selected", card->gameObject(), Place::Fill(-6), "selected_frame")
            ->gameObject()
            .SetActive(mode == 0);
        // Pushed in loop order, so Modes[0] is "Quick play", the card whose marker starts shown,
        // and Modes[1] is "Campaign".
        modes->Modes.push_back(&card->gameObject());
    }
    SceneKit::AddButton("ModePlayButton", *screen, Place::Center(140, -250, 240, 70), "Play")
        ->onClick.AddCall(menu.controller, "Mode_Selection_Play");
    // The counterpart of the toggle on the main menu's "Modes" button: same screen, but with
    // false.
    menu.Toggles(
        *SceneKit::AddButton("ModeBackButton", *screen, Place::Center(-140, -250, 240, 70), "Back"),
        *screen, false);
}
