/*
 * Assigns small lambdas without captures to the slots of the components passed in. Each finds its
 * target, such as the scene's UI manager or the HUD's jump switch, only when the kit calls it, so
 * these need not exist at installation.
 */
#include "mission/KitRules.h"

#include "mission/JumpingScript.h"
#include "mission/SceneUIManager.h"
#include "mission/WeaponSetUp.h"
#include "platform/kits/fps/FpsKitHooks.h"
#include "platform/kits/fps/FpsMovement.h"
#include "platform/kits/fps/FpsPlayer.h"
#include "platform/kits/fps/WeaponInventory.h"
#include "platform/prefs/Prefs.h"
#include "state/Constants.h"

void KitRules::InstallZoomLeft(FpsPlayer& player) {
    player.onZoomLeft = [](FpsPlayer&) { SceneUIManager::instance->ZoomSliderActive(false); };
}

void KitRules::InstallJumpPermission(FpsMovement& movement) {
    movement.onJumpAllowed = [](FpsMovement&) { return JumpingScript::JumpAllowed(); };
}

void KitRules::InstallWeaponSetUp(WeaponInventory& inventory) {
    inventory.onSetUp = [](WeaponInventory& self) { WeaponSetUp::Run(self); };
}

void KitRules::InstallSoundSwitch() {
    // KitNpcRules installs the same preference read in this slot, so it does not matter which of
    // the two runs last. The preference is read at each call, so a changed setting applies at
    // once.
    FpsKitHooks::Current().soundSwitch = [] { return Prefs::GetInt(Constants::soundPref); };
}

void KitRules::HideZoomSlider() {
    if (SceneUIManager::instance) SceneUIManager::instance->ZoomSliderActive(false);
}
