/*
 * Exposes the player's input state by field name and reduces the ten weapon selection flags to one
 * number.
 */
#include "platform/kits/fps/FpsInput.h"

void FpsInput::Describe(TypeBuilder<FpsInput>& t) {
    t.Field("fireHold", &FpsInput::fireHold);
    t.Field("reloadPress", &FpsInput::reloadPress);
    t.Field("jumpPress", &FpsInput::jumpPress);
    t.Field("crouchHold", &FpsInput::crouchHold);
    t.Field("sprintHold", &FpsInput::sprintHold);
    t.Field("zoomHold", &FpsInput::zoomHold);
    t.Field("meleePress", &FpsInput::meleePress);
    t.Field("mouseWheel", &FpsInput::mouseWheel);
    t.Field("moveX", &FpsInput::moveX);
    t.Field("moveY", &FpsInput::moveY);
    t.Field("lookX", &FpsInput::lookX);
    t.Field("lookY", &FpsInput::lookY);
}

// Returns the lowest number pressed, or -1 when none is: with 3 and 7 down together the result is
// 3. Callers must check for -1 before using it as an index.
int FpsInput::SelectedNumberPress() const {
    const bool presses[10] = {
        selectWeap0Press, selectWeap1Press, selectWeap2Press, selectWeap3Press, selectWeap4Press,
        selectWeap5Press, selectWeap6Press, selectWeap7Press, selectWeap8Press, selectWeap9Press};
    for (int number = 0; number < 10; ++number)
        if (presses[number]) return number;
    return -1;
}
