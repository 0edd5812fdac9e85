#pragma once
// SkirmishBehaviour: the combat behaviour. The soldier fights around targetVector (the
// enemy's position, which a game may jitter): it walks to the nearest free CoverPoint
// that stands between minDistanceToTarget and maxDistanceToTarget of that point, holds
// it for a while (crouched or peeking, by its animation component), then moves on to
// another. Decisions are taken every decisionInterval seconds, never per frame. With no
// fitting cover the soldier holds where it stands.
#include <vector>

#include "platform/kits/tactical/SoldierBehaviour.h"
#include "platform/math/Vector3.h"

class CoverPoint;
class SoldierAnimation;

class SkirmishBehaviour : public SoldierBehaviour {
    COMPONENT(SkirmishBehaviour)
public:
    static void Describe(TypeBuilder<SkirmishBehaviour>& t);

    SkirmishBehaviour() { behaveLevel = kCombatLevel; }

    Vector3 targetVector;  // the point fought around
    // The covers this soldier may use; when left empty, every cover shown in the scene as
    // the soldier goes into combat.
    std::vector<Ref<CoverPoint>> coverPoints;
    float minDistanceToTarget = 6;   // closer covers are too exposed
    float maxDistanceToTarget = 60;  // farther ones are out of the fight
    float decisionInterval = 1;
    float minTimeInCover = 6;  // seconds a cover is held before moving on
    float maxTimeInCover = 12;
    float arriveDistance = 0.5f;

    CoverPoint* currentCover() const { return cover.Get(); }
    // Standing at the cover it holds.
    bool IsInCover() const { return inCover; }

    void EndBehaviour() override;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    void Decide(double now);
    bool Fits(const CoverPoint& point) const;
    CoverPoint* BestCover(const CoverPoint* excluded) const;
    void MoveTo(CoverPoint& point);
    void LeaveCover();
    void SetInCover(bool value);

    Ref<CoverPoint> cover;
    Ref<SoldierAnimation> animationScript;
    double nextDecision = 0;
    double leaveAt = 0;
    bool inCover = false;
};
