/*
 * Opens the first levels of the desert list at start and records the player's pick. Start reads
 * the saved count into Total_Levels_Unlocked for Unlock_levels to use; Select_Level and
 * Border_Handler work apart from that count, one saving the choice and the other moving the
 * border.
 */
#include "frontend/DesertLevel_Script.h"

#include <string>

#include "frontend/MenuLists.h"
#include "platform/prefs/Prefs.h"
#include "startup/CustomAnalytics.h"
#include "state/SavedKeys.h"

namespace {
// A stored 6 or more opens five buttons.
constexpr int kMostUnlocked = 5;
}  // namespace

void DesertLevel_Script::Describe(TypeBuilder<DesertLevel_Script>& t) {
    t.Op("Select_Level", &DesertLevel_Script::Select_Level)
        .Op("Border_Handler", &DesertLevel_Script::Border_Handler)
        .Op("Unlock_levels", &DesertLevel_Script::Unlock_levels);
    t.Field("Level_Buttons", &DesertLevel_Script::Level_Buttons)
        .Field("Total_Levels_Unlocked", &DesertLevel_Script::Total_Levels_Unlocked)
        .Field("Borders", &DesertLevel_Script::Borders)
        .Field("Levels", &DesertLevel_Script::Levels);
}

void DesertLevel_Script::Start() {
    Total_Levels_Unlocked = Prefs::GetInt(SavedKeys::Unlocked_Desert_Levels, 1);
    Unlock_levels();
}

void DesertLevel_Script::Unlock_levels() {
    // The clamp changes the field, not the saved value: a stored 9 becomes 5 here, while 3 passes
    // unchanged.
    if (Total_Levels_Unlocked >= kMostUnlocked + 1) Total_Levels_Unlocked = kMostUnlocked;
    MenuLists::ForFirst(Level_Buttons, Total_Levels_Unlocked,
                        [](Button& button) { button.interactable = true; });
}

void DesertLevel_Script::Select_Level(int z) {
    Prefs::SetInt(SavedKeys::Desert_Level_Selected, z);
    // The saved index counts from 0 but the event name from 1, so z = 0 logs
    // "Map2_Level_1_Selected".
    CustomAnalytics::logDesignEvent("Map2_Level_" + std::to_string(z + 1) + "_Selected");
}

void DesertLevel_Script::Border_Handler(int value) {
    MenuLists::ShowOnly(Borders, value, "DesertLevel_Script", "border");
}
