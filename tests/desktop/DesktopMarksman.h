#pragma once
// DesktopMarksman: what a player sitting at the desktop decides while playing a mission,
// from what the screen shows: which enemy to aim at (the nearest one in sight, its head
// when it shows; a soldier hiding behind cover is watched), how far the view still has to
// turn to put the crosshair on it, whether the crosshair is on a living enemy now, and
// when to zoom or reload. It only decides: the test's hands (mouse and keys, or a pad)
// carry each decision out as window events.
#include <cmath>

#include "app/BotAim.h"
#include "app/BotSceneIndex.h"
#include "app/BotTargets.h"
#include "platform/kits/fps/FpsPlayer.h"
#include "platform/kits/fps/FpsWeapon.h"
#include "platform/math/Mathf.h"
#include "platform/media/Camera.h"
#include "platform/physics/Physics.h"
#include "platform/physics/RaycastHit.h"

struct MarksmanIntent {
    Vector2 turn;  // degrees still to turn: yaw right, pitch up
    bool fire = false;
    bool zoom = false;  // the scope should toggle
    bool reload = false;
};

class DesktopMarksman {
public:
    static constexpr float kZoomDistance = 25;  // metres: nearer enemies are shot unzoomed

    // This frame's decision for the player's held gun.
    MarksmanIntent Look(const FpsPlayer& player) {
        MarksmanIntent intent;
        const Camera* camera = Camera::main();
        const FpsWeapon* gun = player.heldWeapon.Get();
        if (!camera || !gun) return intent;
        Notice();
        const Transform& view = camera->transform();
        const BotSighting sighting = targets.Choose(view.position(), true);
        if (!sighting.enemy) return intent;
        const Vector2 want = BotAim::Angles(sighting.point - view.position());
        const Vector2 now = BotAim::Angles(view.forward());
        intent.turn = {Mathf::DeltaAngle(now.x, want.x), want.y - now.y};
        intent.zoom = sighting.visible && !gun->reloading &&
                      (sighting.distance > kZoomDistance) != player.zoomed;
        intent.reload = gun->bulletsLeft <= 0 && !gun->reloading && gun->ammo > 0;
        intent.fire = !gun->reloading && gun->bulletsLeft > 0 && OnAnEnemy(view, *gun);
        return intent;
    }

private:
    // New enemies join the scene (the next wave); the screen is looked over again now and
    // then, as a player keeps an eye on it.
    void Notice() {
        screen.Update();
        if (screen.generation() != seen || ++frames % 30 == 0) {
            seen = screen.generation();
            screen.CatalogueNewObjects();
            targets.Rescan(screen.Catalogue());
        }
    }
    bool OnAnEnemy(const Transform& view, const FpsWeapon& gun) const {
        RaycastHit hit;
        if (!Physics::Raycast(view.position(), view.forward(), hit, gun.range, gun.rayMask))
            return false;
        const BotEnemy* enemy = targets.EnemyOf(hit.collider.Get());
        return enemy && enemy->Alive();
    }

    BotSceneIndex screen;
    BotTargets targets;
    int seen = -1;
    int frames = 0;
};
