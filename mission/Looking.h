#pragma once
// Looking: keeps its object (a turret) turned toward `tragate` every frame.
#include "platform/core/Behaviour.h"
#include "platform/core/Transform.h"

class Looking : public Behaviour {
    COMPONENT(Looking)
public:
    static void Describe(TypeBuilder<Looking>& t);

    Ref<Transform> tragate;

protected:
    void Update() override;
};
