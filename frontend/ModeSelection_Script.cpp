/*
 * Saves the chosen mode, then sets each card's marker by comparing the card's list position with
 * that mode.
 */
#include "frontend/ModeSelection_Script.h"

#include "platform/prefs/Prefs.h"
#include "state/SavedKeys.h"

namespace {
// Child indices start at 0, so a card needs at least two children to have a marker.
constexpr int kMarkerChild = 1;
}

void ModeSelection_Script::Describe(TypeBuilder<ModeSelection_Script>& t) {
    t.Op("Select_Mode", &ModeSelection_Script::Select_Mode);
    t.Field("Modes", &ModeSelection_Script::Modes);
}

void ModeSelection_Script::Select_Mode(int mode_value) {
    Prefs::SetInt(SavedKeys::Mode_Selected, mode_value);
    for (int i = 0; i < static_cast<int>(Modes.size()); ++i) {
        GameObject* card = Modes[static_cast<size_t>(i)].Get();
        // A card without a marker has nothing to show.
        if (!card || card->transform().childCount() <= kMarkerChild) continue;
        // A mode that matches no position hides the markers.
        card->transform().GetChild(kMarkerChild).gameObject().SetActive(i == mode_value);
    }
}
