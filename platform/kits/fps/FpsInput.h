#pragma once
// FpsInput: the button and axis states the kit's player, movement, weapons and inventory
// read each frame. The kit only reads them; a game's input component derives from this
// one and fills them (from keys, touch buttons, a joystick) before the kit's Update.
#include "platform/core/Behaviour.h"

class FpsInput : public Behaviour {
public:
    COMPONENT(FpsInput)
public:
    static void Describe(TypeBuilder<FpsInput>& t);

    bool fireHold = false, firePress = false, reloadPress = false, fireModePress = false;
    bool jumpHold = false, jumpPress = false, crouchHold = false, proneHold = false;
    bool sprintHold = false, zoomHold = false, zoomPress = false;
    bool leanLeftHold = false, leanRightHold = false;
    bool useHold = false, usePress = false, usePressUp = false;
    bool toggleCameraHold = false, toggleCameraDown = false, grenadeHold = false;
    bool deadzonePress = false, meleePress = false, flashlightPress = false;
    bool holsterPress = false, dropPress = false, bulletTimePress = false;
    bool moveHold = false, movePress = false, throwHold = false;
    bool helpPress = false, menuPress = false, pausePress = false;
    bool selectNextPress = false, selectPrevPress = false, selectGrenPress = false;
    bool selectWeap1Press = false, selectWeap2Press = false, selectWeap3Press = false;
    bool selectWeap4Press = false, selectWeap5Press = false, selectWeap6Press = false;
    bool selectWeap7Press = false, selectWeap8Press = false, selectWeap9Press = false;
    bool selectWeap0Press = false;
    // Weapon cycle: positive moves to the next owned weapon, negative to the previous one.
    float mouseWheel = 0;
    // Movement (-1..1 strafe and forward) and look (degrees-ish per frame) values.
    float moveX = 0, moveY = 0, lookX = 0, lookY = 0;

    // The weapon number (0 to 9) whose select button is pressed this frame, or -1.
    int SelectedNumberPress() const;
};
