#pragma once
// DesertLevel_Script: the desert level list. Its pressable length comes from
// "Unlocked_Desert_Levels" (no chapter suffix; nothing writes it, so one level), clamped
// to five; the choice goes to "Desert_Level_Selected", which picks the endless mode's
// level in the mission, and only the chosen button's border shows.
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Button.h"

class DesertLevel_Script : public Behaviour {
    COMPONENT(DesertLevel_Script)
public:
    static void Describe(TypeBuilder<DesertLevel_Script>& t);

    std::vector<Ref<Button>> Level_Buttons;
    int Total_Levels_Unlocked = 0;
    std::vector<Ref<GameObject>> Borders;
    std::vector<Ref<GameObject>> Levels;

    void Select_Level(int z);
    void Border_Handler(int value);
    void Unlock_levels();

protected:
    void Start() override;
};
