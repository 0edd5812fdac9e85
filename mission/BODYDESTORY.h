#pragma once
// BODYDESTORY: blaster() (a scene event) lets the body under `rb` fall free.
#include "platform/core/Behaviour.h"

class Rigidbody;

class BODYDESTORY : public Behaviour {
    COMPONENT(BODYDESTORY)
public:
    static void Describe(TypeBuilder<BODYDESTORY>& t);

    Ref<Rigidbody> rb;

    void blaster();
};
