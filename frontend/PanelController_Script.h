#pragma once
// PanelController_Script: the six fold-out chapter panels of the chapter map, at most one
// open at a time, and the highlights of their level buttons: won levels carry an outline,
// the next level to play pulses (its button's animator runs). At start it highlights all
// six chapters and unfolds the panel of the chapter chosen last ("Selected_Map"; chapter
// 1 on the first visit, recorded by "Once").
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Outline.h"
#include "platform/ui/RectTransform.h"

class PanelController_Script : public Behaviour {
    COMPONENT(PanelController_Script)
public:
    static void Describe(TypeBuilder<PanelController_Script>& t);

    static constexpr int kPanels = 6;

    Ref<GameObject> Map_1, Map_2, Map_3, Map_4, Map_5, Map_6;
    bool Map1_Opened = false, Map2_Opened = false, Map3_Opened = false, Map4_Opened = false,
         Map5_Opened = false, Map6_Opened = false;
    std::vector<Ref<Outline>> btns_Outline_Map_1, btns_Outline_Map_2, btns_Outline_Map_3,
        btns_Outline_Map_4, btns_Outline_Map_5, btns_Outline_Map_6;
    int mapSelection = 0;
    Ref<RectTransform> ParentPanel;

    void ResizePanel_Map1();
    void ResizePanel_Map2();
    void ResizePanel_Map3();
    void ResizePanel_Map4();
    void ResizePanel_Map5();
    void ResizePanel_Map6();
    void CloseOtherMaps(int index);
    void OutlineMap1();
    void OutlineMap2();
    void OutlineMap3();

protected:
    void Start() override;

private:
    struct Panel {
        Ref<GameObject>* map;
        bool* opened;
        std::vector<Ref<Outline>>* outlines;
    };
    Panel PanelAt(int i);  // 0 to 5
    void TogglePanel(int i);
    void PlayState(int i, bool opening);
    // Outlines entries 0 to n - 1; then the pulse of entry `pulse` when it exists.
    static void Highlight(const std::vector<Ref<Outline>>& outlines, int n, int pulse);
    // The common highlight of a chapter from its unlock count: won levels and the next.
    static void HighlightFromCount(const std::vector<Ref<Outline>>& outlines, int count);
};
