#pragma once
// ToggleHandling_Script: the player-name panel. One option of Toggle_Array may be chosen
// (remembered in "My_Option"); OK can be pressed once an option is on and a name typed.
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"

class ToggleHandling_Script : public Behaviour {
    COMPONENT(ToggleHandling_Script)
public:
    static void Describe(TypeBuilder<ToggleHandling_Script>& t);

    std::vector<Ref<Toggle>> Toggle_Array;
    Ref<Text> Player_Name;
    bool Toggle_Selected = false;
    Ref<Button> Ok_Button;

    // Bound to the change of option toggle `index`.
    void Perform_Restriction(int index);
    // Closes the panel.
    void Ok_Function();

protected:
    void Update() override;

private:
    // Toggle `index` of the group, or null after logging an error naming the index.
    Toggle* OptionAt(int index, const char* what);
};
