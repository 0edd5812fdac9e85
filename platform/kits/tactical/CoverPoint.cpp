/*
 * Records which soldier holds a place, and judges on each read whether that hold still counts, so
 * a disabled holder frees the place without any call to Release.
 */
#include "platform/kits/tactical/CoverPoint.h"

#include "platform/kits/tactical/SkirmishBehaviour.h"

void CoverPoint::Describe(TypeBuilder<CoverPoint>& t) {
    t.Field("occupant", &CoverPoint::holder);
}

SkirmishBehaviour* CoverPoint::occupant() const {
    // A holder that died or stopped fighting no longer holds the place.
    SkirmishBehaviour* who = holder.Get();
    return who && who->isActiveAndEnabled() ? who : nullptr;
}

bool CoverPoint::IsFreeFor(const SkirmishBehaviour& who) const {
    const SkirmishBehaviour* current = occupant();
    return !current || current == &who;
}

void CoverPoint::Claim(SkirmishBehaviour& who) {
    holder = &who;
}

void CoverPoint::Release(const SkirmishBehaviour& who) {
    // The comparison keeps a former holder's late Release from throwing out the soldier who has
    // claimed the place since.
    if (holder.Get() == &who) holder = nullptr;
}
