#pragma once
// SquadCaptain: leads a squad of FormationFollowers. It gives each member its captain
// and, when the member has none, a wedge slot behind it; it shares what it sees (a
// captain that becomes aware of an enemy alerts every member to that enemy). When the
// captain dies ("OnAIDeath" on its object) the members are released to fight alone.
#include <vector>

#include "platform/core/Behaviour.h"

class FormationFollower;
class SoldierTarget;

class SquadCaptain : public Behaviour {
    COMPONENT(SquadCaptain)
public:
    static void Describe(TypeBuilder<SquadCaptain>& t);

    // Members may be written directly; the captain picks up a new list within a frame.
    std::vector<Ref<FormationFollower>> squadMembers;
    float spacing = 2.5f;  // between slots of the wedge
    float shareInterval = 0.5f;

    void SetSquadMembers(std::vector<Ref<FormationFollower>> members);
    // Members still alive.
    int LiveMemberCount() const;
    // The captain fell: members lose their captain and are alerted.
    void OnAIDeath();

    void Awake() override;
    void Update() override;

private:
    void AdoptMembers();
    void ShareAwareness();

    Ref<SoldierTarget> targetScript;
    size_t adoptedCount = 0;
    double nextShare = 0;
};
