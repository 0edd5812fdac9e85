/*
 * Runs the six chapter panels of the map so that opening one closes the others. The MapN_Opened
 * flags hold the state; TogglePanel and CloseOtherMaps change them and play the matching animation
 * through PlayState. Start marks the level buttons from the saved counts, then toggles the panel
 * of the saved map. Level marking goes through Highlight, which draws outlines and starts one
 * pulse.
 */
#include "frontend/PanelController_Script.h"

#include <algorithm>

#include "frontend/MenuLists.h"
#include "platform/core/Log.h"
#include "platform/media/Animator.h"
#include "platform/prefs/Prefs.h"
#include "state/SavedKeys.h"

namespace {

struct PanelStates {
    const char* opening;
    const char* closing;
    const char* logWhenOpening;  // error-level lines some panels write; null: none
    const char* logWhenClosing;
};
// Entry i belongs to PanelAt(i). The number in a state name is not the panel's number: index 3,
// which is Map_4, plays "Map3_Animation 1".
constexpr PanelStates kStates[PanelController_Script::kPanels] = {
    {"Map1_Animation", "AnimBack", nullptr, nullptr},
    {"Map2_Animation", "Map2AnimBack", nullptr, nullptr},
    {"Map3_Animation", "Map3AnimBack", nullptr, "open chapter 3..."},
    {"Map3_Animation 1", "Map3AnimBack 1", "chapter 4 opening....", "chapter 4 open...."},
    {"Map3_Animation 2", "Map3AnimBack 2", nullptr, "chapter 5 open..."},
    {"Map3_Animation 3", "Map3AnimBack 3", nullptr, "chapter 6 open..."},
};

}  // namespace

void PanelController_Script::Describe(TypeBuilder<PanelController_Script>& t) {
    using P = PanelController_Script;
    t.Op("ResizePanel_Map1", &P::ResizePanel_Map1)
        .Op("ResizePanel_Map2", &P::ResizePanel_Map2)
        .Op("ResizePanel_Map3", &P::ResizePanel_Map3)
        .Op("ResizePanel_Map4", &P::ResizePanel_Map4)
        .Op("ResizePanel_Map5", &P::ResizePanel_Map5)
        .Op("ResizePanel_Map6", &P::ResizePanel_Map6)
        .Op("CloseOtherMaps", &P::CloseOtherMaps)
        .Op("OutlineMap1", &P::OutlineMap1)
        .Op("OutlineMap2", &P::OutlineMap2)
        .Op("OutlineMap3", &P::OutlineMap3);
    t.Field("Map_1", &P::Map_1)
        .Field("Map_2", &P::Map_2)
        .Field("Map_3", &P::Map_3)
        .Field("Map_4", &P::Map_4)
        .Field("Map_5", &P::Map_5)
        .Field("Map_6", &P::Map_6)
        .Field("Map1_Opened", &P::Map1_Opened)
        .Field("Map2_Opened", &P::Map2_Opened)
        .Field("Map3_Opened", &P::Map3_Opened)
        .Field("Map4_Opened", &P::Map4_Opened)
        .Field("Map5_Opened", &P::Map5_Opened)
        .Field("Map6_Opened", &P::Map6_Opened)
        .Field("btns_Outline_Map_1", &P::btns_Outline_Map_1)
        .Field("btns_Outline_Map_2", &P::btns_Outline_Map_2)
        .Field("btns_Outline_Map_3", &P::btns_Outline_Map_3)
        .Field("btns_Outline_Map_4", &P::btns_Outline_Map_4)
        .Field("btns_Outline_Map_5", &P::btns_Outline_Map_5)
        .Field("btns_Outline_Map_6", &P::btns_Outline_Map_6)
        .Field("mapSelection", &P::mapSelection)
        .Field("ParentPanel", &P::ParentPanel);
}

// Returns addresses of the members, so a change through `opened` reaches the real flag. Callers
// pass 0 to 5.
PanelController_Script::Panel PanelController_Script::PanelAt(int i) {
    switch (i) {
        case 0:
            return {&Map_1, &Map1_Opened, &btns_Outline_Map_1};
        case 1:
            return {&Map_2, &Map2_Opened, &btns_Outline_Map_2};
        case 2:
            return {&Map_3, &Map3_Opened, &btns_Outline_Map_3};
        case 3:
            return {&Map_4, &Map4_Opened, &btns_Outline_Map_4};
        case 4:
            return {&Map_5, &Map5_Opened, &btns_Outline_Map_5};
        default:
            return {&Map_6, &Map6_Opened, &btns_Outline_Map_6};
    }
}

void PanelController_Script::Start() {
    for (int i = 0; i < kPanels; ++i)
        HighlightFromCount(*PanelAt(i).outlines, Prefs::GetInt(SavedKeys::UnlockedLevels(i)));
    // On the first run the choice is set to map 0 and Once is stored, so later runs take the saved
    // map instead.
    if (Prefs::GetInt(SavedKeys::Once) == 0) {
        Prefs::SetInt(SavedKeys::Selected_Map, 0);
        mapSelection = 0;
        Prefs::SetInt(SavedKeys::Once, 1);
    } else {
        mapSelection = Prefs::GetInt(SavedKeys::Selected_Map);
    }
    // The endless mode (7) and map 6 have no panel.
    if (mapSelection >= 0 && mapSelection < kPanels) TogglePanel(mapSelection);
}

void PanelController_Script::ResizePanel_Map1() {
    TogglePanel(0);
}
void PanelController_Script::ResizePanel_Map2() {
    TogglePanel(1);
}
void PanelController_Script::ResizePanel_Map3() {
    TogglePanel(2);
}
void PanelController_Script::ResizePanel_Map4() {
    TogglePanel(3);
}
void PanelController_Script::ResizePanel_Map5() {
    TogglePanel(4);
}
void PanelController_Script::ResizePanel_Map6() {
    TogglePanel(5);
}

// Flips the panel: a second call on an open one closes it. The other panels are closed in both
// cases.
void PanelController_Script::TogglePanel(int i) {
    bool& opened = *PanelAt(i).opened;
    const PanelStates& states = kStates[i];
    const bool opening = !opened;
    PlayState(i, opening);
    opened = opening;
    if (const char* line = opening ? states.logWhenOpening : states.logWhenClosing)
        Log::Error(line);
    CloseOtherMaps(i);
}

// An index outside 0 to 5 spares no panel and closes all that are open.
void PanelController_Script::CloseOtherMaps(int index) {
    for (int i = 0; i < kPanels; ++i) {
        bool& opened = *PanelAt(i).opened;
        // Closed panels are skipped, or they would play their closing animation for nothing.
        if (i == index || !opened) continue;
        PlayState(i, false);
        opened = false;
    }
}

// Plays the animation only; the caller has to update the flag, or the next toggle would go the
// wrong way.
void PanelController_Script::PlayState(int i, bool opening) {
    Ref<GameObject>& map = *PanelAt(i).map;
    map->GetComponent<Animator>()->Play(opening ? kStates[i].opening : kStates[i].closing);
}

void PanelController_Script::OutlineMap1() {
    HighlightFromCount(btns_Outline_Map_1, Prefs::GetInt(SavedKeys::Unlocked_Desert_Levels));
}

void PanelController_Script::OutlineMap2() {
    HighlightFromCount(btns_Outline_Map_2, Prefs::GetInt(SavedKeys::Unlocked_Third_Map_Levels));
}

void PanelController_Script::OutlineMap3() {
    // This one counts from 0: n outlines, and entry n pulses.
    const int count = Prefs::GetInt(SavedKeys::Military);
    Highlight(btns_Outline_Map_3, count, count);
}

// The count includes the newest open level, which pulses instead of getting an outline. Count 5
// outlines entries 0 to 4 - 1 = 3 and pulses entry 4. Count 0 gives n = -1, so no outline, and max
// keeps the pulse on entry 0.
void PanelController_Script::HighlightFromCount(const std::vector<Ref<Outline>>& outlines,
                                                int count) {
    Highlight(outlines, count - 1, std::max(count - 1, 0));
}

// Only switches things on: a repeated call with another count leaves earlier outlines and pulses
// running.
void PanelController_Script::Highlight(const std::vector<Ref<Outline>>& outlines, int n,
                                       int pulse) {
    MenuLists::ForFirst(outlines, n, [](Outline& outline) { outline.enabled = true; });
    // A pulse index past the end finds no entry, so a fully won chapter has outlines and no new
    // pulse. The Animator sits on the outline's own object.
    if (Outline* next = MenuLists::At(outlines, pulse))
        next->gameObject().GetComponent<Animator>()->enabled = true;
}
