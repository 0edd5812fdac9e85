/*
 * Keeps the HUD's fire and jump permissions as flags written by its operations, and keeps
 * automatic fire in the preferences, where AutoFireOn can read it without an instance. Awake
 * publishes the instance that JumpAllowed asks.
 */
#include "mission/JumpingScript.h"

#include "mission/InputControl.h"
#include "mission/SceneUIManager.h"
#include "platform/prefs/Prefs.h"
#include "platform/ui/Selectable.h"
#include "state/SavedKeys.h"

void JumpingScript::Describe(TypeBuilder<JumpingScript>& t) {
    t.Op("AllowFire", &JumpingScript::AllowFire);
    t.Op("DontAllowFire", &JumpingScript::DontAllowFire);
    t.Op("AllowJump", &JumpingScript::AllowJump);
    t.Op("EnableAutoFire", &JumpingScript::EnableAutoFire);
    t.Op("DisableAutoFire", &JumpingScript::DisableAutoFire);
    t.Op("CheckCounter", &JumpingScript::CheckCounter);
    t.StaticField("instance", &JumpingScript::instance);
    t.Field("counter", &JumpingScript::counter)
        .Field("AllowFireCheck", &JumpingScript::AllowFireCheck)
        .Field("AllowJumpCheck", &JumpingScript::AllowJumpCheck)
        .Field("Enable_AutoFire_Btn", &JumpingScript::Enable_AutoFire_Btn)
        .Field("Disable_AutoFire_Btn", &JumpingScript::Disable_AutoFire_Btn)
        .Field("Fire_Btn", &JumpingScript::Fire_Btn)
        .Field("myControl", &JumpingScript::myControl);
}

void JumpingScript::Awake() {
    instance = this;
}

void JumpingScript::AllowFire(bool a) {
    AllowFireCheck = a;
}

void JumpingScript::DontAllowFire(bool a) {
    AllowFireCheck = a;
}

void JumpingScript::AllowJump(bool b) {
    AllowJumpCheck = b;
}

void JumpingScript::EnableAutoFire() {
    SetAutoFire(true);
}

void JumpingScript::DisableAutoFire() {
    SetAutoFire(false);
}

// Both automatic-fire operations end here, so the buttons and the saved switch change together.
// Only the button for the opposite change stays visible: with automatic fire on, the one that
// disables it.
void JumpingScript::SetAutoFire(bool on) {
    Enable_AutoFire_Btn->SetActive(!on);
    Disable_AutoFire_Btn->SetActive(on);
    Fire_Btn->GetComponent<Selectable>()->interactable = !on;
    Prefs::SetInt(SavedKeys::AutoFire, on ? 1 : 0);
}

void JumpingScript::CheckCounter() {
    // The choice is made from the counter at the time of the call, before the delay: 0 is even and
    // hides the button, 1 is odd and shows it.
    StartRoutine(CounterStep(counter % 2 != 0));
}

Routine JumpingScript::CounterStep(bool show) {
    co_await WaitSeconds(kCounterDelay);
    // Counting after the wait moves the parity on for the next call.
    counter += 1;
    SceneUIManager::instance->AssaultRifleButton->SetActive(show);
}

bool JumpingScript::JumpAllowed() {
    return instance && instance->AllowJumpCheck;
}

bool JumpingScript::AutoFireOn() {
    // A switch that was never saved reads as 0, which is off.
    return Prefs::GetInt(SavedKeys::AutoFire, 0) != 0;
}
