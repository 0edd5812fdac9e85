/*
 * Each frame first looks up whom the soldier is fighting, then centres the skirmish target on that
 * enemy, and in the window's frames shifts it by a random offset. Without a skirmish behaviour or
 * an enemy the frame ends early and the target is left as it was.
 */
#include "mission/ChangeBehaviourCompanion.h"

#include "mission/SkirmishJitter.h"
#include "platform/core/GameObject.h"
#include "platform/core/Random.h"
#include "platform/core/Time.h"
#include "platform/kits/tactical/SkirmishBehaviour.h"
#include "platform/kits/tactical/SoldierTarget.h"

void ChangeBehaviourCompanion::Describe(TypeBuilder<ChangeBehaviourCompanion>& t) {
    t.Field("targetEnemyTransform", &ChangeBehaviourCompanion::targetEnemyTransform)
        .Field("skirmish", &ChangeBehaviourCompanion::skirmish)
        .Field("targetScript", &ChangeBehaviourCompanion::targetScript)
        .Field("time", &ChangeBehaviourCompanion::time)
        .Field("number", &ChangeBehaviourCompanion::number)
        .Field("x_Min", &ChangeBehaviourCompanion::x_Min)
        .Field("x_MAx", &ChangeBehaviourCompanion::x_MAx)
        .Field("z_Min", &ChangeBehaviourCompanion::z_Min)
        .Field("z_MAx", &ChangeBehaviourCompanion::z_MAx)
        .Field("x", &ChangeBehaviourCompanion::x)
        .Field("z", &ChangeBehaviourCompanion::z);
}

void ChangeBehaviourCompanion::Update() {
    if (!skirmish) {
        SkirmishJitter::PickUp(*this, skirmish);
        return;
    }
    RefreshCentre();
    if (!targetEnemyTransform) return;
    time += Time::deltaTime();
    // Starting again from the enemy's position every frame keeps offsets from adding up, and the
    // first frame outside the window drops the last one.
    skirmish->targetVector = targetEnemyTransform->position();
    if (!SkirmishJitter::InWindow(*this, time, number, reportedPeriod)) return;
    x = Random::Range(x_Min, x_MAx);
    z = Random::Range(z_Min, z_MAx);
    skirmish->targetVector += Vector3{x, 0, z};
}

void ChangeBehaviourCompanion::RefreshCentre() {
    if (!targetScript) targetScript = GetComponent<SoldierTarget>();
    if (!targetScript) return;  // keeps the last enemy it knew
    SoldierTarget* enemy = targetScript->currentEnemyTarget.Get();
    // A target component with no enemy clears the centre, which also stops the clock in Update
    // until there is an enemy again.
    targetEnemyTransform = enemy ? &enemy->transform() : nullptr;
}
