#pragma once
// EdgeClimbTriggerActivate: a trigger volume that arms another one: whatever body enters
// it enables triggerToActivate.
#include "platform/core/Behaviour.h"
#include "platform/physics/BoxCollider.h"

class EdgeClimbTriggerActivate : public Behaviour {
    COMPONENT(EdgeClimbTriggerActivate)
public:
    static void Describe(TypeBuilder<EdgeClimbTriggerActivate>& t);

    Ref<BoxCollider> triggerToActivate;

protected:
    void OnTriggerEnter(Collider& other) override;
};
