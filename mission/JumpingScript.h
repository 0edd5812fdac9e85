#pragma once
// JumpingScript: the HUD's fire, jump and automatic-fire switches.
//
// AllowFireCheck follows the fire button (pressed / released): while it is held and
// automatic fire is off, the weapon fires every frame (WeaponRules). AllowJumpCheck
// follows the jump button: the kit's movement jumps only while it is set. Automatic fire
// is the saved switch "AutoFire": on, the fire button is not interactable and shots come
// only from the auto-shoot rule. CheckCounter hides, then shows, then hides ... the
// assault-rifle button, each change 0.75 s (game time) after the call.
#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"

class InputControl;

class JumpingScript : public Behaviour {
    COMPONENT(JumpingScript)
public:
    static void Describe(TypeBuilder<JumpingScript>& t);

    static inline Ref<JumpingScript> instance;

    int counter = 0;
    bool AllowFireCheck = false;
    bool AllowJumpCheck = false;
    Ref<GameObject> Enable_AutoFire_Btn;
    Ref<GameObject> Disable_AutoFire_Btn;
    Ref<GameObject> Fire_Btn;
    Ref<InputControl> myControl;

    static constexpr float kCounterDelay = 0.75f;

    void AllowFire(bool a);
    void DontAllowFire(bool a);
    void AllowJump(bool b);
    void EnableAutoFire();
    void DisableAutoFire();
    void CheckCounter();

    // The jump permission the kit's movement asks for; no HUD, no jump.
    static bool JumpAllowed();
    // The saved automatic-fire switch (0 off, 1 on).
    static bool AutoFireOn();

protected:
    void Awake() override;

private:
    void SetAutoFire(bool on);
    Routine CounterStep(bool show);
};
