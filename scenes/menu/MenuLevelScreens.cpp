/*
 * Builds the level screens of the three chapters on the menu's canvas and gives each to the menu
 * controller. Chapter 1 has a grid run by LevelSelectionController, with an info card and a
 * loadout card; chapters 2 and 3 share a template that fills the parallel arrays of their own list
 * component. Level buttons start locked, and their clicks send a zero-based index while the labels
 * count from one. Play and back clicks go to the controller by method name, and many captions are
 * stored in the language component's fields.
 */
#include "scenes/menu/MenuLevelScreens.h"

#include "frontend/DesertLevel_Script.h"
#include "frontend/LevelSelectionController.h"
#include "frontend/ThirdMap_LevelScript.h"
#include "scenes/menu/MenuContext.h"

namespace {

// A caption and its value, one row of the level screen's info card.
Text* InfoRow(GameObject& card, const std::string& name, int row, const std::string& caption,
              const std::string& value, Ref<Text>& captionRef) {
    // Rows start at -70, -126 and -182, each 40 high, so the third ends at -222. The objective
    // text takes up the lowest 86 units of the 330-high card, from -244 down, so a fourth row at
    // -238 would run into it.
    const float y = -70.0f - 56.0f * row;
    // The caption is stored through the reference and the value text is returned, so one call can
    // fill two fields of the language component.
    captionRef = SceneKit::AddText(name + "Caption", card, Place::Corner({0, 1}, 20, y, 200, 40),
                                   caption, 22, TextAnchor::MiddleLeft);
    return SceneKit::AddText(name + "_Text", card, Place::Corner({1, 1}, -20, y, 160, 40), value,
                             22, TextAnchor::MiddleRight);
}

void AddInfoCard(MenuContext& menu, GameObject& screen) {
    ChangeLanguage& l = *menu.language;
    GameObject* card = SceneKit::AddPanel("LevelInfo", screen, Place::Center(390, 70, 400, 330));
    l.Objectives = SceneKit::AddText("ObjectivesCaption", *card,
                                     Place::Corner({0.5f, 1}, 0, -14, 360, 40), "Objectives", 26);
    // Here the returned "1" goes to levelNumber and the caption "Level" goes to Level1. The two
    // rows below follow the same pattern.
    l.levelNumber = InfoRow(*card, "LevelNumber", 0, "Level", "1", l.Level1);
    l.Total_Enemies = InfoRow(*card, "Total_Enemies", 1, "Total Enemies", "14", l.totalEnemies);
    l.totalReward = InfoRow(*card, "TotalReward", 2, "Maximum Reward", "1540", l.maximum_reward);
    l.objective =
        SceneKit::AddText("Objective_Text", *card, Place::Corner({0.5f, 0}, 0, 16, 360, 70),
                          "Eliminate every enemy of the level", 20);
}

// The gun the player takes in: the stats captions of the third group.
void AddLoadout(MenuContext& menu, GameObject& screen) {
    ChangeLanguage& l = *menu.language;
    GameObject* card = SceneKit::AddPanel("Loadout", screen, Place::Center(390, -190, 400, 130));
    // Must stay in the same order as the names below, because one index picks both the field and
    // its caption.
    Ref<Text>* captions[] = {&l.reload2, &l.zoom2, &l.damage2, &l.ammo2};
    const char* const names[] = {"Reload", "Zoom", "Damage", "Ammo"};
    // Two columns of 180 with a gap of 8 take 368 of the card's 400 width, and two rows of 44 take
    // 96 of its 130 height.
    for (int s = 0; s < 4; ++s)
        *captions[s] = SceneKit::AddText(std::string("Loadout") + names[s] + "Caption", *card,
                                         Place::Grid(s, 2, 2, 180, 44, 8), names[s], 20);
}

// A short level list: buttons with their borders, a play and a back button.
template <class List>
void AddShortList(MenuContext& menu, GameObject& screen, List& list, const std::string& prefix,
                  int count) {
    // The list type must have Level_Buttons, Borders and Levels, which the compiler checks. It
    // must also answer to Select_Level and Border_Handler, which are bound as strings and are not
    // checked. The list is bound by address, so it has to outlive the buttons; both callers keep
    // it as a component on the same screen.
    for (int z = 0; z < count; ++z) {
        Button* button = SceneKit::AddButton(prefix + std::to_string(z + 1), screen,
                                             Place::Grid(z, count, 1, 150, 180, 20, 0, 40),
                                             std::to_string(z + 1), "level_card");
        button->interactable = false;  // the list opens the levels reached
        button->onClick.AddCall(menu.audio, "PlayButtonSound");
        // Both list calls get the same zero-based index: the button labelled 3 sends 2 to
        // Select_Level and to Border_Handler.
        button->onClick.AddCall(&list, "Select_Level", z);
        button->onClick.AddCall(&list, "Border_Handler", z);
        GameObject* border = &SceneKit::AddImage(prefix + "Border" + std::to_string(z + 1),
                                                 button->gameObject(), Place::Fill(-6), "border")
                                  ->gameObject();
        // Starts hidden. Being a child of its button, the border moves and disappears together
        // with it.
        border->SetActive(false);
        // One entry goes into each array per pass, so the index a click sends fits all three.
        // Level_Buttons and Levels refer to the same object, once as the button component and once
        // as its game object.
        list.Level_Buttons.push_back(button);
        list.Borders.push_back(border);
        list.Levels.push_back(&button->gameObject());
    }
    // Straight to the loading panel: the list picks a level of the chosen map.
    SceneKit::AddButton(prefix + "PlayButton", screen, Place::Center(150, -250, 240, 70), "Play")
        ->onClick.AddCall(menu.controller, "Desert_LevelSelection_Play");
}

}  // namespace

void MenuLevelScreens::Build(MenuContext& menu) {
    BuildLevelSelection(menu);
    BuildDesertList(menu);
    BuildThirdMapList(menu);
}

void MenuLevelScreens::BuildLevelSelection(MenuContext& menu) {
    GameObject* screen =
        MenuContext::Screen("LevelSelection", *menu.canvas, false, "level_background");
    menu.controller->LevelSelection = screen;
    // The title is split so that the word can be translated while the number stays as it is; the
    // suffix carries the space between them.
    SceneKit::Translated(*MenuContext::Title("LevelSelectionTitle_Text", *screen, "Chapter 1"),
                         "Chapter", " 1");
    menu.controller->LevelSelection_CashText =
        MenuContext::CoinBox("LevelSelection_Cash_Text", *screen);
    LevelSelectionController* levels = screen->AddComponent<LevelSelectionController>();
    // Zero-based, so the screen titled Chapter 1 has index 0.
    levels->chapterIndex = 0;
    // The grid has 5 * 4 = 20 places, which bounds how many levels fit. It is 5 * 110 + 4 * 16 =
    // 614 wide around -220, so it ends near 87, clear of the info card that starts at 190.
    for (int i = 0; i < LevelSelectionController::kLevels; ++i) {
        Button* button = SceneKit::AddButton("Level" + std::to_string(i + 1), *screen,
                                             Place::Grid(i, 5, 4, 110, 90, 16, -220, 10),
                                             std::to_string(i + 1), "level_button");
        button->interactable = false;  // the controller opens the levels reached
        button->onClick.AddCall(levels, "SelectLevel", i);
        levels->allLevels.push_back(button);
    }
    AddInfoCard(menu, *screen);
    AddLoadout(menu, *screen);
    Button* play = SceneKit::AddButton("LevelSelectionPlayButton", *screen,
                                       Place::Center(-100, -280, 240, 70), "Play");
    play->onClick.AddCall(menu.controller, "LevelSelectionPlay");
    menu.language->playLevelSelection = &SceneKit::LabelOf(*play);
    Button* back = SceneKit::AddButton("LevelSelectionBackButton", *screen,
                                       Place::Center(-360, -280, 240, 70), "Back");
    // All three level screens bind their back button to this same controller method.
    back->onClick.AddCall(menu.controller, "LevelSelectionBack");
    menu.language->backLevelSelection = &SceneKit::LabelOf(*back);
}

void MenuLevelScreens::BuildDesertList(MenuContext& menu) {
    GameObject* screen =
        MenuContext::Screen("DesertLevelSelection", *menu.canvas, false, "desert_background");
    menu.controller->Desert_Level_Selection = screen;
    SceneKit::Translated(*MenuContext::Title("DesertTitle_Text", *screen, "Chapter 2"), "Chapter",
                         " 2");
    menu.controller->Desert_LevelSelection_CashText =
        MenuContext::CoinBox("Desert_LevelSelection_Cash_Text", *screen);
    menu.language->level = SceneKit::AddText("DesertLevelCaption", *screen,
                                             Place::Center(0, 180, 300, 40), "Level", 30);
    DesertLevel_Script* list = screen->AddComponent<DesertLevel_Script>();
    // Five cards of 150 with gaps of 20 make a row 830 wide.
    AddShortList(menu, *screen, *list, "DesertLevel", 5);
    Button* back = SceneKit::AddButton("DesertBackButton", *screen,
                                       Place::Center(-150, -250, 240, 70), "Back");
    back->onClick.AddCall(menu.controller, "LevelSelectionBack");
    menu.language->levelSelectionBack = &SceneKit::LabelOf(*back);
}

// Uses the same template as chapter 2 with another list type. Its seven cards make a row of 7 *
// 150 + 6 * 20 = 1170, so the card size leaves less room for more levels here.
void MenuLevelScreens::BuildThirdMapList(MenuContext& menu) {
    GameObject* screen =
        MenuContext::Screen("ThirdMapLevelSelection", *menu.canvas, false, "third_map_background");
    menu.controller->Third_Map_Level_Selection = screen;
    SceneKit::Translated(*MenuContext::Title("ThirdMapTitle_Text", *screen, "Chapter 3"), "Chapter",
                         " 3");
    ThirdMap_LevelScript* list = screen->AddComponent<ThirdMap_LevelScript>();
    AddShortList(menu, *screen, *list, "ThirdMapLevel", 7);
    SceneKit::AddButton("ThirdMapBackButton", *screen, Place::Center(-150, -250, 240, 70), "Back")
        ->onClick.AddCall(menu.controller, "LevelSelectionBack");
}
