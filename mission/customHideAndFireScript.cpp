/*
 * Two timers armed in Awake drive the whole rhythm, and one flag, the animation script's
 * testBooler, is its state. StartCustomAI flips that flag and copies it to the gun.
 */
#include "mission/customHideAndFireScript.h"

#include "platform/kits/tactical/SoldierAnimation.h"
#include "platform/kits/tactical/SoldierGun.h"

void customHideAndFireScript::Describe(TypeBuilder<customHideAndFireScript>& t) {
    t.Op("StartFireNow", &customHideAndFireScript::StartFireNow)
        .Op("StartCustomAI", &customHideAndFireScript::StartCustomAI)
        .Field("animation_script", &customHideAndFireScript::animation_script)
        .Field("gun_script", &customHideAndFireScript::gun_script)
        .Field("timeToStartFire", &customHideAndFireScript::timeToStartFire);
}

void customHideAndFireScript::Awake() {
    InvokeRepeating("StartCustomAI", timeToStartFire, timeToStartFire);
    // Runs once, whereas StartCustomAI repeats: the gun's initial wait is lifted a single time.
    Invoke("StartFireNow", timeToStartFire);
}

void customHideAndFireScript::StartFireNow() {
    if (gun_script) gun_script->isWaitToFire = false;
}

void customHideAndFireScript::StartCustomAI() {
    // Starting from false, calls give true, false, true: hidden first, then peeking.
    animation_script->testBooler = !animation_script->testBooler;
    // Hidden (true) holds new volleys back; peeking (false) lets them start.
    gun_script->isFiring = animation_script->testBooler;
    animation_script->ApplyCoverPose();
}
