/*
 * Chooses at each step whether to reload, zoom or fire, in that order, and does at most one of
 * them. Reload and Zoom share a cooldown through lastControlFrame, while a shot waits for the
 * weapon's fireRate. OnAim notes what lies under the crosshair and Fire copies it, so that
 * KilledByHeadShot can tie a later death to the last shot.
 */
#include "app/BotTrigger.h"

#include <cmath>

#include "app/BotAim.h"
#include "app/BotHands.h"
#include "app/BotTargets.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/kits/fps/FpsPlayer.h"
#include "platform/kits/fps/FpsWeapon.h"
#include "platform/physics/Physics.h"
#include "platform/physics/RaycastHit.h"
#include "platform/ui/Slider.h"

bool BotTrigger::KilledByHeadShot(const GameObject* enemy) const {
    // A round lands in the frame after the press; a death seen much later had another cause.
    constexpr int kRoundFrames = 30;
    return enemy && enemy == lastShotAt && lastShotHead && frame - lastShotFrame <= kRoundFrames;
}

bool BotTrigger::Ready(const FpsWeapon& weapon) const {
    return !weapon.reloading && weapon.bulletsLeft > 0;
}

BotTrigger::Action BotTrigger::Reload(const FpsWeapon& weapon, bool idle, BotHands& hands) {
    if (weapon.reloading || weapon.ammo <= 0 || frame - lastControlFrame < settings.controlCooldown)
        return Action::None;
    const bool empty = weapon.bulletsLeft <= 0;
    // An early reload needs less than half a clip and no visible enemy: of 30 rounds, 14 left
    // reloads and 15 does not. An empty clip reloads even with an enemy in view.
    const bool low = idle && weapon.bulletsLeft * 2 < weapon.bulletsPerClip;
    if (!empty && !low) return Action::None;
    hands.PressReload();
    lastControlFrame = frame;
    return Action::Reloaded;
}

BotTrigger::Action BotTrigger::Zoom(const FpsPlayer& player, const FpsWeapon& weapon,
                                    float distance, BotHands& hands) {
    if (distance < settings.zoomDistance || weapon.reloading ||
        frame - lastControlFrame < settings.controlCooldown)
        return Action::None;
    if (!player.zoomed) {
        if (!hands.TapZoom()) return Action::None;
        lastControlFrame = frame;
        // Forgets the value dragged to during an earlier zoom, so it does not hold back the first
        // drag of this one.
        lastZoomValue = -1;
        return Action::Zoomed;
    }
    Slider* slider = hands.ZoomSlider();
    if (!slider) return Action::None;
    // Twice as far, twice the zoom, between the slider's ends.
    const float high = slider->maxValue, low = slider->minValue;
    // With a zoomDistance of 50 and a slider from 10 to 60, a distance of 200 gives 30; up to 100
    // the value stays at 60.
    float value = high * settings.zoomDistance * 2 / distance;
    value = value < low ? low : value > high ? high : value;
    // Changes under 2 are not worth a drag, measured from the slider and from the last value asked
    // for.
    if (std::fabs(value - slider->value) < 2 || std::fabs(value - lastZoomValue) < 2)
        return Action::None;
    if (!hands.DragZoomSlider(value)) return Action::None;
    lastZoomValue = value;
    lastControlFrame = frame;
    return Action::Zoomed;
}

BotTrigger::Action BotTrigger::Step(const Transform& view, const BotSighting& sighting,
                                    const BotTargets& targets, FpsPlayer& player, BotHands& hands) {
    // Counts even without a weapon, since the cooldowns and the age of the last shot are measured
    // in these steps.
    ++frame;
    FpsWeapon* weapon = player.heldWeapon.Get();
    if (!weapon) return Action::None;
    if (Action reload = Reload(*weapon, !sighting.visible, hands); reload != Action::None)
        return reload;
    if (!sighting.enemy) return Action::None;
    if (Action zoom = Zoom(player, *weapon, sighting.distance, hands); zoom != Action::None)
        return zoom;
    if (!sighting.visible || hands.FireHeld() || !Ready(*weapon)) return Action::None;
    // A press inside the weapon's fire interval would be refused: wait it out.
    if (pressed > 0 && Time::time() - lastPressTime < weapon->fireRate) return Action::None;
    if (!OnAim(view, sighting, targets, *weapon)) return Action::None;
    return Fire(hands);
}

bool BotTrigger::OnAim(const Transform& view, const BotSighting& sighting,
                       const BotTargets& targets, const FpsWeapon& weapon) {
    RaycastHit hit;
    const BotEnemy* under = nullptr;
    if (Physics::Raycast(view.position(), view.forward(), hit, weapon.range, weapon.rayMask))
        under = targets.EnemyOf(hit.collider.Get());
    // Noted before any of the returns below, so Fire has it also when the angle alone decides.
    aimedAt = under ? under->root.RawPointer() : nullptr;
    aimedHead = under && under->Owns(hit.collider.Get()) && [&] {
        for (const auto& part : under->head)
            if (part.Get() == hit.collider.Get()) return true;
        return false;
    }();
    if (firesWithin > 0) return BotAim::AngleTo(view, sighting.point) <= firesWithin;
    if (!under) {
        bodyFrames = 0;
        return false;
    }
    // With the crosshair on the body of an enemy whose head is wanted, a headPatience of 10 holds
    // fire for nine steps and shoots on the tenth.
    if (sighting.head && !aimedHead && under == sighting.enemy &&
        ++bodyFrames < settings.headPatience)
        return false;
    bodyFrames = 0;
    return true;
}

// Relies on OnAim having run in the same step, as aimedAt and aimedHead come from there.
BotTrigger::Action BotTrigger::Fire(BotHands& hands) {
    hands.PressFire(1);
    lastShotAt = aimedAt;
    lastShotHead = aimedHead;
    lastShotFrame = frame;
    lastPressTime = Time::time();
    ++pressed;
    return Action::Fired;
}
