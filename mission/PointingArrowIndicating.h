#pragma once
// PointingArrowIndicating: an arrow that keeps turning toward the level's monster trigger,
// the scene object named kMonsterTrigger. It looks the trigger up when created and again
// on ResetArrowposition (the cover handlers call it as each cover group becomes active).
#include <string_view>

#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"

class PointingArrowIndicating : public Behaviour {
    COMPONENT(PointingArrowIndicating)
public:
    static void Describe(TypeBuilder<PointingArrowIndicating>& t);

    static constexpr std::string_view kMonsterTrigger = "MonsterTrigger";

    Ref<GameObject> mT;

    void ResetArrowposition();

protected:
    void Awake() override;
    void Update() override;
};
