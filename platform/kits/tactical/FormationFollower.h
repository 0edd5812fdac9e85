#pragma once
// FormationFollower: the idle behaviour of a squad member. It keeps its slot beside its
// captain (formationOffset, in the captain's own axes), walking there when the captain
// has moved away from it. Without a live captain it stands.
#include "platform/kits/tactical/SoldierBehaviour.h"
#include "platform/math/Vector3.h"

class SquadCaptain;

class FormationFollower : public SoldierBehaviour {
    COMPONENT(FormationFollower)
public:
    static void Describe(TypeBuilder<FormationFollower>& t);

    Ref<SquadCaptain> captain;
    Vector3
        formationOffset;  // the slot, relative to the captain; the captain assigns one when zero
    float followInterval = 0.5f;
    float slotTolerance = 1;  // how far from its slot the follower may drift

    // Where the slot is now, in the world.
    Vector3 SlotPosition() const;
    // The captain it follows, when that captain is alive and fighting fit.
    SquadCaptain* LiveCaptain() const;

    void Update() override;

private:
    double nextFollow = 0;
};
