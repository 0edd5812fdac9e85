#include "mission/BODYDESTORY.h"

#include "platform/core/GameObject.h"
#include "platform/physics/Rigidbody.h"

void BODYDESTORY::Describe(TypeBuilder<BODYDESTORY>& t) {
    t.Op("blaster", &BODYDESTORY::blaster).Field("rb", &BODYDESTORY::rb);
}

void BODYDESTORY::blaster() {
    // The first body in rb's children, rb's own object included (so rb itself when it is on).
    auto body = rb->GetComponentInChildren<Rigidbody>();
    body->isKinematic = false;
}
