#pragma once
// WeaponHitRules: the game's hit step inside the kit weapon (one call per ray that hits),
// after the kit has pushed a falling body and set damageAmt:
//  1. route the damage by the hit object's layer: 13 kit NPCs (their damage and
//     location-damage components, only while their AI runs and, for the damage entry,
//     while kills remain), 9 soldier hit boxes, 0 props (a falling prop, then the first of
//     breakable, explosive and mine), 1 breakables; each damaging hit shows the marker;
//  2. the walker rule (layer 13): a walker dies of any hit, except while exactly one kill
//     remains before the target;
//  3. unless this is the second ray under water, the head-shot rule: a collider tagged
//     "Head" stops a walker, or kills a kit NPC outright (1000 damage, head-shot notice),
//     while kills remain; every head hit counts a head shot, after victory too, except one
//     that finds neither a walker nor a kit NPC while kills remain (it ends the hit).
// The kit then shows its blood or surface impact.
// Explosive objects add the walker rule to their blast (a collider on a walker's own
// object kills it) and hurt soldiers through their hit boxes' push variant.
#include "platform/math/Vector3.h"

class Collider;
class ExplosiveObject;
class FpsWeapon;
class GameObject;
struct RaycastHit;

class WeaponHitRules {
public:
    static constexpr int kSoldierLayer = 9, kNpcLayer = 13, kPropLayer = 0, kBreakableLayer = 1;
    static constexpr float kHeadShotDamage = 1000;

    static void Install();

    // The hit step; false when the hit ends before the kit's impact.
    static bool HitObject(FpsWeapon& weapon, const RaycastHit& hit, Vector3 direction,
                          bool isSecondCast);
    static void BlastReach(ExplosiveObject& explosive, Collider& collider, float damage,
                           Vector3 direction);

private:
    static void RouteByLayer(FpsWeapon& weapon, GameObject& target, Vector3 direction);
    static void HitKitNpc(FpsWeapon& weapon, GameObject& target, Vector3 direction);
    static void HitProp(float amount, GameObject& target);
    static void WalkerRule(GameObject& target);
    // False when the head hit found nothing to count.
    static bool HeadShotRule(FpsWeapon& weapon, GameObject& target, Vector3 direction);
};
