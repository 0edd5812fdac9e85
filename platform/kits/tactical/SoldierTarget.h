#pragma once
// SoldierTarget: a side in the fight and, for a soldier, its eyes. Everything that can be
// fought carries one (soldiers, companions, the player); soldiers of one team never fight
// each other. A soldier's target component looks for the nearest enemy within sightRange
// every checkInterval seconds and casts one line-of-sight ray to it; it stays aware of
// that enemy for memoryTime seconds after it last saw it or was alerted. A line-of-sight
// alert (Alert, from being hit) makes it aware at once of the nearest enemy, seen or not.
#include "platform/core/Behaviour.h"
#include "platform/math/Vector3.h"
#include "platform/physics/Physics.h"

class SoldierBaseAI;

class SoldierTarget : public Behaviour {
    COMPONENT(SoldierTarget)
public:
    static void Describe(TypeBuilder<SoldierTarget>& t);

    static constexpr int kPlayerTeam = 0;
    static constexpr int kEnemyTeam = 1;

    int team = kEnemyTeam;
    bool seeksEnemies = true;       // false: only something to be fought (the player)
    Vector3 aimOffset{0, 1.4f, 0};  // where others aim, from this object's position
    Ref<Transform> eyeTransform;    // where it looks from; else eyeHeight above the object
    float eyeHeight = 1.6f;
    float sightRange = 80;
    float checkInterval = 0.25f;
    float memoryTime = 6;
    int sightLayerMask = Physics::DefaultRaycastLayers;

    Ref<SoldierTarget> currentEnemyTarget;
    bool hasLineOfSight = false;  // the latest check saw currentEnemyTarget

    // Line-of-sight alert: aware now of the nearest enemy (or the current one).
    void Alert();
    // Aware now of this enemy.
    void AlertTo(SoldierTarget& enemy);
    // Knows of a live enemy it saw or was alerted to within memoryTime.
    bool IsAware() const;
    // The point others aim at.
    Vector3 AimPoint() const;
    Vector3 EyePosition() const;
    // A collider transform that belongs to this combatant (its object or its body).
    bool Owns(const Transform& part) const;
    bool IsEnemyOf(const SoldierTarget& other) const { return other.team != team; }

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    void Look();
    SoldierTarget* NearestEnemy() const;
    bool CanSee(const SoldierTarget& enemy) const;
    static bool Fightable(const SoldierTarget* target);

    Ref<SoldierBaseAI> ai;
    double nextCheck = 0;
    double lastSeen = -1e9;
};
