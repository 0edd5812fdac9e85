#pragma once
// ONOFF_BUTTON: a two-state switch graphic; the "on" graphic shows while it is green.
// Nothing is saved.
#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"

class ONOFF_BUTTON : public Behaviour {
    COMPONENT(ONOFF_BUTTON)
public:
    static void Describe(TypeBuilder<ONOFF_BUTTON>& t);

    Ref<GameObject> greenimage;
    bool isgreen = false;

    void ontoogle();
};
