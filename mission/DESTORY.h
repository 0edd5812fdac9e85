#pragma once
// DESTORY: removes `obj` 2 seconds (game time) after it is created.
#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"

class DESTORY : public Behaviour {
    COMPONENT(DESTORY)
public:
    static void Describe(TypeBuilder<DESTORY>& t);
    static constexpr float kDelay = 2;

    Ref<GameObject> obj;

protected:
    void Awake() override;

private:
    Routine RemoveLater();
};
