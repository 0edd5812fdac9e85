/*
 * Builds the hidden chapter map screen and wires it to two scripts, one holding the gates and
 * progress, the other the fold-out panels. Build creates both scripts first and puts the map
 * script in the context, because the card helpers attach handlers to it. A chapter card finds the
 * numbered fields it must fill through RefsOf, then adds its header, progress, level buttons and
 * lock. Cards are made from left to right, so the lists of glows and watch buttons follow gate
 * order. The context's canvas, controller, audio and endless entry have to be set beforehand.
 */
#include "scenes/menu/MenuChapterMap.h"

#include "frontend/LevelSelectionController.h"
#include "frontend/PanelController_Script.h"
#include "platform/media/Animator.h"
#include "platform/ui/Outline.h"
#include "scenes/menu/MenuContext.h"

namespace {

constexpr int kCards = 7;  // six chapters and the endless mode
// Seven cards and six gaps give 7 * 168 + 6 * 12 = 1248, the width of the row group in Build;
// change them together.
constexpr float kCardWidth = 168, kCardHeight = 480, kCardGap = 12;

// Pointers to one chapter's fields in the two scripts, so a single card builder can fill fields
// that differ only by name. They point into the components and are used within one AddChapterCard
// call.
struct ChapterRefs {
    Ref<GameObject>* lock;
    Ref<Button>* button;
    Ref<Image>* fill;
    Ref<Text>* percent;
    Ref<GameObject>* panel;
    std::vector<Ref<Outline>>* outlines;
};

// Chapter counts from 1. The default branch serves chapter 6 and would also take an out-of-range
// number, so callers must stay within 1 to 6.
ChapterRefs RefsOf(MapSelection_Script& m, PanelController_Script& p, int chapter) {
    switch (chapter) {
        case 1:
            return {&m.FirstMap_Lock,  &m.FirstMap_Button, &m.chapter_1_FillImage,
                    &m.chapter_1_Text, &p.Map_1,           &p.btns_Outline_Map_1};
        case 2:
            return {
                &m.SecondMap_Lock, &m.SecondMap_Button,  &m.chapter_2_FillImage, &m.chapter_2_Text,
                &p.Map_2,          &p.btns_Outline_Map_2};
        case 3:
            return {&m.ThirdMap_Lock,  &m.ThirdMap_Button, &m.chapter_3_FillImage,
                    &m.chapter_3_Text, &p.Map_3,           &p.btns_Outline_Map_3};
        case 4:
            return {
                &m.FourthMap_Lock, &m.FourthMap_Button,  &m.chapter_4_FillImage, &m.chapter_4_Text,
                &p.Map_4,          &p.btns_Outline_Map_4};
        case 5:
            return {&m.FifthMap_Lock,  &m.FifthMap_Button, &m.chapter_5_FillImage,
                    &m.chapter_5_Text, &p.Map_5,           &p.btns_Outline_Map_5};
        default:
            return {&m.SixthMap_Lock,  &m.SixthMap_Button, &m.chapter_6_FillImage,
                    &m.chapter_6_Text, &p.Map_6,           &p.btns_Outline_Map_6};
    }
}

const char* const kGateNames[] = {"FirstMap",  "SecondMap", "ThirdMap",
                                  "FourthMap", "FifthMap",  "SixthMap"};

// The fold-out states of panel n (1 to 6), as the panel controller plays them.
void AddPanelStates(Animator& animator, int n) {
    // The names follow no single pattern, so they are listed, opening state first. Panels 4 to 6
    // use numbered variants of panel 3's names: n = 4 reads row 3 and gets "Map3_Animation 1" and
    // "Map3AnimBack 1".
    static const char* const kStates[6][2] = {
        {"Map1_Animation", "AnimBack"},         {"Map2_Animation", "Map2AnimBack"},
        {"Map3_Animation", "Map3AnimBack"},     {"Map3_Animation 1", "Map3AnimBack 1"},
        {"Map3_Animation 2", "Map3AnimBack 2"}, {"Map3_Animation 3", "Map3AnimBack 3"}};
    animator.AddState("Idle");
    animator.AddState(kStates[n - 1][0], 0.4f);
    animator.AddState(kStates[n - 1][1], 0.4f);
}

// A chapter's gate furniture above its card: the glow and the watch-video button
// (chapters 2 to 6 and the endless mode, gates 1 to 6).
void AddGateOffer(MenuContext& menu, GameObject& card, int gate) {
    // A gate is numbered one below its chapter: chapter 2 has gate 1, and the endless card has
    // gate 6. Calls come in gate order, so gate n lands at index n - 1 of both lists.
    const std::string number = std::to_string(gate);
    menu.map->GLOW.push_back(
        &SceneKit::AddImage("Glow" + number, card, Place::Fill(-6), "glow")->gameObject());
    // Added after the card's lock, so it lies above the overlay and can be pressed while the lock
    // takes the pointer elsewhere.
    Button* watch = SceneKit::AddButton(
        "WatchVideo" + number, card, Place::Corner({0.5f, 0}, 0, 16, 150, 50), "Unlock", "video");
    watch->onClick.AddCall(menu.audio, "PlayButtonSound");
    watch->onClick.AddCall(menu.map, "OpenWatchVideoDialogue", gate);
    menu.map->watchvideoBTNS.push_back(&watch->gameObject());
}

// The chapter's 20 level buttons on its fold-out panel, started by the chapter's own level
// controller; each carries the outline of a won level and the pulse of the next one.
void AddLevelButtons(MenuContext& menu, GameObject& panel, int chapter,
                     std::vector<Ref<Outline>>& outlines) {
    LevelSelectionController* levels = panel.AddComponent<LevelSelectionController>();
    levels->chapterIndex = chapter - 1;
    // The grid has 4 columns and 5 rows, exactly 20 cells, and measures 4 * 34 + 3 * 6 = 154 by 5
    // * 34 + 4 * 6 = 194 inside the 156 by 210 panel. Another level count needs another grid.
    for (int i = 0; i < MenuChapterMap::kLevelsPerChapter; ++i) {
        Button* button = SceneKit::AddButton(
            "Map" + std::to_string(chapter) + "_Level" + std::to_string(i + 1), panel,
            Place::Grid(i, 4, 5, 34, 34, 6), std::to_string(i + 1), "level_button");
        button->interactable = false;  // the controller opens the levels reached
        // Captions count from 1, arguments from 0: the button for level 5 of chapter 3 sends
        // SelectLevel 4 and then Select_Map 2.
        button->onClick.AddCall(levels, "SelectLevel", i);
        button->onClick.AddCall(menu.map, "Select_Map", chapter - 1);
        Outline* outline = button->gameObject().AddComponent<Outline>();
        outline->enabled = false;
        Animator* pulse = button->gameObject().AddComponent<Animator>();
        pulse->AddState("Pulse", 0.8f, true);
        pulse->enabled = false;
        // Both lists grow in the same pass, so index i means level i + 1 in either one.
        outlines.push_back(outline);
        levels->allLevels.push_back(button);
    }
}

void AddChapterCard(MenuContext& menu, PanelController_Script& panels, GameObject& row,
                    int chapter) {
    const ChapterRefs refs = RefsOf(*menu.map, panels, chapter);
    const std::string gate = kGateNames[chapter - 1];
    GameObject* card =
        SceneKit::AddPanel("Chapter" + std::to_string(chapter) + "Card", row,
                           Place::Grid(chapter - 1, kCards, 1, kCardWidth, kCardHeight, kCardGap),
                           true, "chapter_card");
    Button* header =
        SceneKit::AddButton(gate + "_Button", *card, Place::Corner({0.5f, 1}, 0, -8, 156, 48),
                            "Chapter " + std::to_string(chapter), "chapter_header");
    // The word is passed apart from its number, so one entry for "Chapter" can serve all six
    // headers.
    SceneKit::Translated(SceneKit::LabelOf(*header), "Chapter", " " + std::to_string(chapter));
    header->onClick.AddCall(menu.audio, "PlayButtonSound");
    // The handler is bound by a composed name, "ResizePanel_Map3" for chapter 3, so the panel
    // controller must keep one such method for each chapter from 1 to 6.
    header->onClick.AddCall(&panels, "ResizePanel_Map" + std::to_string(chapter));
    // Chapter 1 is always open; the map opens the others' gates.
    header->interactable = chapter == 1;
    *refs.button = header;
    const std::string prefix = "Chapter" + std::to_string(chapter);
    *refs.fill = SceneKit::AddBar(prefix + "_Fill", *card,
                                  Place::Corner({0.5f, 1}, 0, -66, 140, 14), "progress_bar");
    *refs.percent = SceneKit::AddText(prefix + "_Text", *card,
                                      Place::Corner({0.5f, 1}, 0, -84, 140, 26), "0%", 20);

    // Measured from the card's top, the header ends at 56, the bar at 80 and the percentage at
    // 110. The panel then runs from 120 to 330, which leaves the bottom of the card to the watch
    // button.
    GameObject* panel = SceneKit::AddGroup("Map_" + std::to_string(chapter), *card,
                                           Place::Corner({0.5f, 1}, 0, -120, 156, 210));
    AddPanelStates(*panel->AddComponent<Animator>(), chapter);
    *refs.panel = panel;
    AddLevelButtons(menu, *panel, chapter, *refs.outlines);

    // The lock covers the whole card and takes the pointer until the gate opens.
    *refs.lock = &SceneKit::AddImage(gate + "_Lock", *card, Place::Fill(), "lock_overlay", true)
                      ->gameObject();
    // Chapter 1 gets a lock object too, so its reference is filled like the others, but it is
    // hidden and has no gate offer.
    if (chapter == 1)
        (*refs.lock)->SetActive(false);
    else
        AddGateOffer(menu, *card, chapter - 1);
}

void AddEndlessCard(MenuContext& menu, GameObject& row) {
    MapSelection_Script* map = menu.map;
    GameObject* card = SceneKit::AddPanel(
        "EndlessCard", row, Place::Grid(kCards - 1, kCards, 1, kCardWidth, kCardHeight, kCardGap),
        true, "chapter_card");
    SceneKit::AddText("EndlessCard_Text", *card, Place::Corner({0.5f, 1}, 0, -8, 156, 48),
                      "Endless mode", 22);
    Button* play = SceneKit::AddButton("MainMenu_EndlessMode_Button", *card,
                                       Place::Center(0, 40, 150, 150), "Play", "endless_button");
    play->interactable = false;  // gate 6
    play->onClick.AddCall(menu.audio, "PlayButtonSound");
    // Chapters send 0 to 5 from their level buttons; the endless mode sends 7, not the next index.
    play->onClick.AddCall(map, "Select_Map", 7);
    map->MainMenu_EndlessMode_Button = play;
    map->MainMenu_EndlessMode_Lock =
        &SceneKit::AddImage("MainMenu_EndlessMode_Lock", *card, Place::Fill(), "lock_overlay", true)
             ->gameObject();
    AddGateOffer(menu, *card, 6);
    // The main menu's entry to this card: always open, never changed by the map.
    map->EndlessMode_Button = menu.endlessEntry;
    map->EndlessMode_Lock = menu.endlessEntryLock;
}

void AddOverallProgress(MenuContext& menu, GameObject& screen) {
    menu.map->playBTN_FillImage =
        SceneKit::AddBar("PlayBTN_Fill", screen, Place::Center(-40, 230, 500, 24), "progress_bar");
    // The bar's right edge is -40 + 250 = 210, which is also the label's left edge, 260 - 50, so
    // the two touch without overlapping.
    menu.map->playBTN_Text =
        SceneKit::AddText("PlayBTN_Text", screen, Place::Center(260, 230, 100, 32), "0%", 24);
    Button* play = SceneKit::AddButton("MapPlayButton", screen,
                                       Place::Corner({1, 0}, -20, 16, 220, 60), "Play");
    play->onClick.AddCall(menu.controller, "MapSelection_Play");
    Button* back = SceneKit::AddButton("MapBackButton", screen,
                                       Place::Corner({0, 1}, 20, -20, 180, 60), "Back");
    // Hides the map with a click sound first; the controller's home handler is added after it.
    menu.Toggles(*back, screen, false);
    back->onClick.AddCall(menu.controller, "OnHomeButtonClick");
}

}  // namespace

void MenuChapterMap::Build(MenuContext& menu) {
    GameObject* screen = MenuContext::Screen("MapSelection", *menu.canvas, false, "map_background");
    menu.controller->MapSelection = screen;
    // The map's own scripts are the screen's: they refresh each time it is shown.
    MapSelection_Script* map = screen->AddComponent<MapSelection_Script>();
    PanelController_Script* panels = screen->AddComponent<PanelController_Script>();
    // Must precede the cards, which wire their buttons to menu.map. The watch-video dialog uses
    // the same pointer later.
    menu.map = map;
    MenuContext::Title("MapTitle_Text", *screen, "Chapters");
    menu.controller->MapSelection_CashText =
        MenuContext::CoinBox("MapSelection_Cash_Text", *screen);
    AddOverallProgress(menu, *screen);

    GameObject* row = SceneKit::AddGroup("ChapterCards", *screen, Place::Center(0, -40, 1248, 480));
    // The panel controller gets the row that holds the cards, not the screen, so the title and the
    // overall bar are not under its transform.
    panels->ParentPanel = &RectTransformOf(*row);
    for (int chapter = 1; chapter <= 6; ++chapter) AddChapterCard(menu, *panels, *row, chapter);
    AddEndlessCard(menu, *row);
}
