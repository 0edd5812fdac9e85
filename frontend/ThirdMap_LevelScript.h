#pragma once
// ThirdMap_LevelScript: the third-map level list. Its pressable length comes from
// "Unlocked_Third_Map_Levels" (nothing writes it, so one level), with no upper clamp; the
// choice goes to "Third_Map_Level_Selected" and only the chosen button's border shows.
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Button.h"

class ThirdMap_LevelScript : public Behaviour {
    COMPONENT(ThirdMap_LevelScript)
public:
    static void Describe(TypeBuilder<ThirdMap_LevelScript>& t);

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
