#pragma once
// ChangeBehaviour: jitters a soldier's skirmish target around the player, so it keeps
// changing cover. During one whole second out of every `number` (the seconds whose
// integer part is a multiple of it) every frame moves the target to the player plus a
// random offset in the x and z ranges; without a player the offsets pile up on the last
// target. The first frame finds the skirmish behaviour and puts it at combat level.
#include "platform/core/Behaviour.h"
#include "platform/core/Transform.h"

class SkirmishBehaviour;

class ChangeBehaviour : public Behaviour {
    COMPONENT(ChangeBehaviour)
public:
    static void Describe(TypeBuilder<ChangeBehaviour>& t);

    Ref<Transform> playerTransform;
    Ref<SkirmishBehaviour> skirmish;
    float time = 0;
    int number = 6;
    float x_Min = -4, x_MAx = 4;
    float z_Min = -4, z_MAx = 4;

protected:
    void Update() override;

private:
    bool reportedPeriod = false;
};
