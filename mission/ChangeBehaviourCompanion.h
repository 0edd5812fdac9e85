#pragma once
// ChangeBehaviourCompanion: the same jitter for a soldier on the player's side, around
// the enemy its target component fights (`targetEnemyTransform`, refreshed every frame;
// the last one is kept while there is no target component). While such an enemy exists,
// every frame puts the target on it, and the qualifying frames add an offset in the
// ranges (kept in `x` and `z`).
#include "platform/core/Behaviour.h"
#include "platform/core/Transform.h"

class SkirmishBehaviour;
class SoldierTarget;

class ChangeBehaviourCompanion : public Behaviour {
    COMPONENT(ChangeBehaviourCompanion)
public:
    static void Describe(TypeBuilder<ChangeBehaviourCompanion>& t);

    Ref<Transform> targetEnemyTransform;
    Ref<SkirmishBehaviour> skirmish;
    Ref<SoldierTarget> targetScript;
    float time = 0;
    int number = 6;
    float x_Min = -10, x_MAx = 10;
    float z_Min = -10, z_MAx = 10;
    float x = 0, z = 0;

protected:
    void Update() override;

private:
    void RefreshCentre();
    bool reportedPeriod = false;
};
