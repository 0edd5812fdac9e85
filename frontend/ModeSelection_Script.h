#pragma once
// ModeSelection_Script: the mode screen. Choosing a mode card stores it in
// "Mode_Selected" (read by the menu's mode play button) and shows only that card's
// "selected" marker, the card's second child.
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"

class ModeSelection_Script : public Behaviour {
    COMPONENT(ModeSelection_Script)
public:
    static void Describe(TypeBuilder<ModeSelection_Script>& t);

    std::vector<Ref<GameObject>> Modes;

    void Select_Mode(int mode_value);
};
