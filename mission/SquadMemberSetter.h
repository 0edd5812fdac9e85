#pragma once
// SquadMemberSetter: hands its captain the squad's member list when created.
#include <vector>

#include "platform/core/Behaviour.h"

class FormationFollower;
class SquadCaptain;

class SquadMemberSetter : public Behaviour {
    COMPONENT(SquadMemberSetter)
public:
    static void Describe(TypeBuilder<SquadMemberSetter>& t);

    Ref<SquadCaptain> captain;
    std::vector<Ref<FormationFollower>> squadMembers;

protected:
    void Awake() override;
};
