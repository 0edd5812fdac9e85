#pragma once
// CoverPoint: a place a soldier can fight from (behind a wall, a crate). One soldier
// holds it at a time.
#include "platform/core/Behaviour.h"

class SkirmishBehaviour;

class CoverPoint : public Behaviour {
    COMPONENT(CoverPoint)
public:
    static void Describe(TypeBuilder<CoverPoint>& t);

    // Free, or already held by `who`.
    bool IsFreeFor(const SkirmishBehaviour& who) const;
    void Claim(SkirmishBehaviour& who);
    // Lets go when `who` is the holder.
    void Release(const SkirmishBehaviour& who);
    SkirmishBehaviour* occupant() const;

private:
    Ref<SkirmishBehaviour> holder;
};
