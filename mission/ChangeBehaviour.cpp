/*
 * Until `skirmish` is set, a frame does nothing but let SkirmishJitter look for it. After that
 * each frame advances the clock, and a frame the window test accepts rewrites the skirmish target
 * from the player's position and a fresh random offset.
 */
#include "mission/ChangeBehaviour.h"

#include "mission/SkirmishJitter.h"
#include "platform/core/GameObject.h"
#include "platform/core/Random.h"
#include "platform/core/Time.h"
#include "platform/kits/tactical/SkirmishBehaviour.h"

void ChangeBehaviour::Describe(TypeBuilder<ChangeBehaviour>& t) {
    t.Field("playerTransform", &ChangeBehaviour::playerTransform)
        .Field("skirmish", &ChangeBehaviour::skirmish)
        .Field("time", &ChangeBehaviour::time)
        .Field("number", &ChangeBehaviour::number)
        .Field("x_Min", &ChangeBehaviour::x_Min)
        .Field("x_MAx", &ChangeBehaviour::x_MAx)
        .Field("z_Min", &ChangeBehaviour::z_Min)
        .Field("z_MAx", &ChangeBehaviour::z_MAx);
}

void ChangeBehaviour::Update() {
    if (!skirmish) {
        SkirmishJitter::PickUp(*this, skirmish);
        return;
    }
    time += Time::deltaTime();
    if (!SkirmishJitter::InWindow(*this, time, number, reportedPeriod)) return;
    if (playerTransform) skirmish->targetVector = playerTransform->position();
    const float dx = Random::Range(x_Min, x_MAx);
    const float dz = Random::Range(z_Min, z_MAx);
    // Only x and z are shifted, so the target keeps the player's height.
    skirmish->targetVector += Vector3{dx, 0, dz};
}
