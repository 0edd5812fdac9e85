/*
 * Keeps the player's life and zoom state and passes their effects on to the movement. Damage goes
 * through one step that can end in the Die message, which stops the movement input; CanZoom reads
 * that same flag, so the zoom stays off while input is stopped. Zoom is decided anew in each
 * Update, and SetZoomed turns a change into the overlay and the hook call.
 */
#include "platform/kits/fps/FpsPlayer.h"

#include <cmath>

#include "platform/core/Log.h"
#include "platform/kits/fps/FpsInput.h"
#include "platform/kits/fps/FpsKitHooks.h"
#include "platform/kits/fps/FpsMovement.h"
#include "platform/kits/fps/FpsSound.h"
#include "platform/kits/fps/FpsWeapon.h"
#include "platform/media/AudioSource.h"

void FpsPlayer::Describe(TypeBuilder<FpsPlayer>& t) {
    t.Op("ApplyDamage", static_cast<void (FpsPlayer::*)(float)>(&FpsPlayer::ApplyDamage));
    t.Op("Die", &FpsPlayer::Die);
    t.Op("EndZoom", &FpsPlayer::EndZoom);
    t.Field("hitPoints", &FpsPlayer::hitPoints);
    t.Field("maximumHitPoints", &FpsPlayer::maximumHitPoints);
    t.Field("invulnerable", &FpsPlayer::invulnerable);
    t.Field("showHpBelowZero", &FpsPlayer::showHpBelowZero);
    t.Field("zoomed", &FpsPlayer::zoomed);
    t.Field("zoomImage", &FpsPlayer::zoomImage);
    t.Field("restarting", &FpsPlayer::restarting);
    t.Field("movement", &FpsPlayer::movement);
    t.Field("input", &FpsPlayer::input);
    t.Field("heldWeapon", &FpsPlayer::heldWeapon);
}

void FpsPlayer::Awake() {
    FpsKitHooks::Current().RunCreated(*this);
    if (!movement) movement = GetComponent<FpsMovement>();
    if (!input) input = GetComponent<FpsInput>();
    if (!audioSource) audioSource = GetComponent<AudioSource>();
}

void FpsPlayer::Start() {
    // SetZoomed acts only on a change, so an overlay left visible in the scene has to be hidden
    // here.
    if (zoomImage && !zoomed) zoomImage->SetActive(false);
}

void FpsPlayer::ApplyDamage(float amount, Transform* attacker, bool melee) {
    // A NaN would make each later comparison false, so the player could no longer die.
    if (!std::isfinite(amount)) {
        Log::Error(LogName() + ": damage amount " + std::to_string(amount) + " refused");
        return;
    }
    if (hitPoints < 1 || invulnerable) return;
    hitPoints -= amount;
    if (onHitSubtracted) onHitSubtracted(*this, amount, attacker, melee);
    if (hitPoints < 0 && !showHpBelowZero) hitPoints = 0;
    if (hitPoints >= 1) FpsSound::Play(audioSource.Get(), painSound);
    if (onDamageStepEnd) onDamageStepEnd(*this);
    // Tested after the hook, so onDamageStepEnd can still prevent the death by raising hitPoints.
    // The limit is 1, not 0: 100 less 99.5 leaves 0.5, which kills.
    if (hitPoints < 1) gameObject().SendMessage("Die");
}

void FpsPlayer::ApplyDamage(float amount, Transform* attacker) {
    ApplyDamage(amount, attacker, false);
}

void FpsPlayer::ApplyDamage(float amount) {
    ApplyDamage(amount, nullptr, false);
}

void FpsPlayer::Die() {
    FpsSound::Play(audioSource.Get(), dieSound);
    if (movement) movement->StopInput();
    EndZoom();
}

bool FpsPlayer::CanZoom() const {
    if (hitPoints < 1 || restarting) return false;
    if (movement && (movement->inputStopped || !movement->grounded)) return false;
    return !(heldWeapon && heldWeapon->reloading);
}

void FpsPlayer::EndZoom() {
    SetZoomed(false);
}

void FpsPlayer::Update() {
    // EndZoom alone lasts only until here: with the button still held, CanZoom must be false for
    // the zoom to stay off.
    SetZoomed(input && input->zoomHold && CanZoom());
    if (movement) movement->sprintBlocked = zoomed;
}

void FpsPlayer::SetZoomed(bool value) {
    if (value == zoomed) return;
    zoomed = value;
    if (zoomImage) zoomImage->SetActive(value);
    if (!value && onZoomLeft) onZoomLeft(*this);
}
