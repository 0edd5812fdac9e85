#pragma once
// FpsPlayer: the first-person player's hit points, its damage step, zoom state and death.
//
// Damage step, ApplyDamage(amount, attacker, melee):
//  1. a player already below 1 hit point, or invulnerable, ignores the hit;
//  2. the amount is subtracted, then onHitSubtracted sees the unclamped hit points (and
//     may change them);
//  3. hit points below 0 are clamped to 0 unless showHpBelowZero;
//  4. the pain sound, then onDamageStepEnd;
//  5. below 1 hit point the object gets the message "Die" (handled by Die below).
//
// Zoom follows the input's zoomHold while the player may zoom (alive, not restarting,
// the weapon not reloading, standing on the ground); leaving the zoomed state, for
// whatever reason, runs onZoomLeft.
#include <functional>

#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"
#include "platform/kits/Damageable.h"
#include "platform/media/AudioClip.h"

class AudioSource;
class FpsInput;
class FpsMovement;
class FpsWeapon;

class FpsPlayer : public Behaviour, public Damageable {
public:
    COMPONENT(FpsPlayer)
public:
    static void Describe(TypeBuilder<FpsPlayer>& t);

    float hitPoints = 100, maximumHitPoints = 100;
    bool invulnerable = false;
    bool showHpBelowZero = false;
    bool zoomed = false;
    // Shown while zoomed (a scope overlay).
    Ref<GameObject> zoomImage;
    // The level is being restarted: a game's input stops feeding the kit.
    bool restarting = false;

    Ref<FpsMovement> movement;
    Ref<FpsInput> input;
    // The weapon out now; it tells the player when it is taken out or put away.
    Ref<FpsWeapon> heldWeapon;
    Ref<AudioSource> audioSource;
    AudioClipRef painSound, dieSound;

    // Game rules inside the damage step and the zoom state.
    std::function<void(FpsPlayer&, float amount, Transform* attacker, bool melee)> onHitSubtracted;
    std::function<void(FpsPlayer&)> onDamageStepEnd;
    std::function<void(FpsPlayer&)> onZoomLeft;

    // The damage step; `attacker` may be null. A non-finite amount is refused.
    void ApplyDamage(float amount, Transform* attacker, bool melee);
    void ApplyDamage(float amount, Transform* attacker) override;
    // Bound as "ApplyDamage": no attacker, not melee.
    void ApplyDamage(float amount);
    // The death message's handler: death sound, movement input stopped.
    void Die();
    // Leaves the zoomed state now (a reload does this).
    void EndZoom();
    bool CanZoom() const;

protected:
    void Awake() override;
    void Start() override;
    void Update() override;

private:
    void SetZoomed(bool value);
};
