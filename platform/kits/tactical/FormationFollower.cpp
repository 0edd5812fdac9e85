/*
 * Sends a squad member's agent back to its slot beside the captain, looking once every
 * followInterval seconds. The slot is worked out afresh from the captain's transform each time, so
 * it moves and turns with the captain.
 */
#include "platform/kits/tactical/FormationFollower.h"

#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/kits/nav/NavAgent.h"
#include "platform/kits/tactical/SquadCaptain.h"

void FormationFollower::Describe(TypeBuilder<FormationFollower>& t) {
    t.Inherit<SoldierBehaviour>();
    t.Field("captain", &FormationFollower::captain);
}

SquadCaptain* FormationFollower::LiveCaptain() const {
    SquadCaptain* lead = captain.Get();
    return lead && lead->isActiveAndEnabled() ? lead : nullptr;
}

Vector3 FormationFollower::SlotPosition() const {
    const SquadCaptain* lead = LiveCaptain();
    if (!lead) return transform().position();
    return lead->transform().TransformPoint(formationOffset);
}

void FormationFollower::Update() {
    const double now = Time::timeAsDouble();
    if (now < nextFollow) return;
    // Set before the checks below, so a follower without an agent or captain also waits a full
    // interval before looking again.
    nextFollow = now + followInterval;
    NavAgent* walker = agent.Get();
    if (!walker || !LiveCaptain()) return;
    const Vector3 slot = SlotPosition();
    const Vector3 offset = slot - transform().position();
    // Height is left out because the agent walks only horizontally and could not close a vertical
    // gap. With a tolerance of 1, a slot 0.8 away gives no new order.
    if (Vector3(offset.x, 0, offset.z).magnitude() > slotTolerance) walker->SetDestination(slot);
}
