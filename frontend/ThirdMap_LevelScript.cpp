/*
 * Fills the third-map level list at start: the saved unlock count is read, then that many buttons
 * are made pressable. Select_Level saves the chosen index and logs it, while the borders are
 * switched separately by Border_Handler.
 */
#include "frontend/ThirdMap_LevelScript.h"

#include <string>

#include "frontend/MenuLists.h"
#include "platform/prefs/Prefs.h"
#include "startup/CustomAnalytics.h"
#include "state/SavedKeys.h"

void ThirdMap_LevelScript::Describe(TypeBuilder<ThirdMap_LevelScript>& t) {
    t.Op("Select_Level", &ThirdMap_LevelScript::Select_Level)
        .Op("Border_Handler", &ThirdMap_LevelScript::Border_Handler)
        .Op("Unlock_levels", &ThirdMap_LevelScript::Unlock_levels);
    t.Field("Level_Buttons", &ThirdMap_LevelScript::Level_Buttons)
        .Field("Total_Levels_Unlocked", &ThirdMap_LevelScript::Total_Levels_Unlocked)
        .Field("Borders", &ThirdMap_LevelScript::Borders)
        .Field("Levels", &ThirdMap_LevelScript::Levels);
}

void ThirdMap_LevelScript::Start() {
    // Read before Unlock_levels, which takes its count from this field; a missing key counts as 1.
    Total_Levels_Unlocked = Prefs::GetInt(SavedKeys::Unlocked_Third_Map_Levels, 1);
    Unlock_levels();
}

void ThirdMap_LevelScript::Unlock_levels() {
    MenuLists::ForFirst(Level_Buttons, Total_Levels_Unlocked,
                        [](Button& button) { button.interactable = true; });
}

void ThirdMap_LevelScript::Select_Level(int z) {
    Prefs::SetInt(SavedKeys::Third_Map_Level_Selected, z);
    // z counts from 0 and the event name from 1, so z = 0 logs "Map3_Level_1_Selected".
    CustomAnalytics::logDesignEvent("Map3_Level_" + std::to_string(z + 1) + "_Selected");
}

void ThirdMap_LevelScript::Border_Handler(int value) {
    MenuLists::ShowOnly(Borders, value, "ThirdMap_LevelScript", "border");
}
