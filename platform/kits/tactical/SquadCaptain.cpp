/*
 * Gives squad members their captain and wedge slots, and passes the captain's enemy on to them.
 * SetSquadMembers adopts a list at once, while Update also adopts when the list's size has changed
 * and shares awareness every shareInterval seconds. OnAIDeath releases the members.
 */
#include "platform/kits/tactical/SquadCaptain.h"

#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/kits/tactical/FormationFollower.h"
#include "platform/kits/tactical/SoldierTarget.h"

void SquadCaptain::Describe(TypeBuilder<SquadCaptain>& t) {
    t.Op("OnAIDeath", &SquadCaptain::OnAIDeath);
    t.Field("squadMembers", &SquadCaptain::squadMembers);
}

void SquadCaptain::Awake() {
    targetScript = GetComponent<SoldierTarget>();
}

void SquadCaptain::SetSquadMembers(std::vector<Ref<FormationFollower>> members) {
    squadMembers = std::move(members);
    AdoptMembers();
}

int SquadCaptain::LiveMemberCount() const {
    int count = 0;
    for (const auto& member : squadMembers)
        if (member && !member->HasEnded()) ++count;
    return count;
}

void SquadCaptain::Update() {
    // A list written straight into the field is adopted on the next frame.
    if (squadMembers.size() != adoptedCount) AdoptMembers();
    const double now = Time::timeAsDouble();
    if (now < nextShare) return;
    nextShare = now + shareInterval;
    ShareAwareness();
}

void SquadCaptain::AdoptMembers() {
    adoptedCount = squadMembers.size();
    int slot = 0;
    for (const auto& member : squadMembers) {
        FormationFollower* follower = member.Get();
        // An empty reference takes no slot, so the wedge closes up around it.
        if (!follower) continue;
        follower->captain = this;
        // A wedge: alternate left and right, one row further back per pair.
        const float row = static_cast<float>(slot / 2 + 1);
        // With spacing 2.5, slots 0 and 1 stand at (-2.5, 0, -2.5) and (2.5, 0, -2.5), slot 2 at
        // (-5, 0, -5).
        const float side = slot % 2 == 0 ? -1.0f : 1.0f;
        // A zero offset means none was chosen. Preset offsets are kept, as are those from an
        // earlier adoption, yet their members still use up a slot.
        if (follower->formationOffset == Vector3::zero())
            follower->formationOffset = Vector3(side * spacing * row, 0, -spacing * row);
        ++slot;
    }
}

void SquadCaptain::ShareAwareness() {
    SoldierTarget* eyes = targetScript.Get();
    if (!eyes || !eyes->IsAware()) return;
    SoldierTarget* enemy = eyes->currentEnemyTarget.Get();
    if (!enemy) return;
    for (const auto& member : squadMembers) {
        FormationFollower* follower = member.Get();
        if (!follower || follower->HasEnded()) continue;
        // Members already aware of an enemy keep their own fight.
        if (auto memberEyes = follower->GetComponent<SoldierTarget>();
            memberEyes && !memberEyes->IsAware())
            memberEyes->AlertTo(*enemy);
    }
}

void SquadCaptain::OnAIDeath() {
    for (const auto& member : squadMembers) {
        FormationFollower* follower = member.Get();
        // A member that has since been given another captain is left alone.
        if (!follower || follower->captain.Get() != this) continue;
        follower->captain = nullptr;
        if (auto memberEyes = follower->GetComponent<SoldierTarget>()) memberEyes->Alert();
    }
}
