/*
 * Passes the scene's squad list to the captain once, at creation, so both fields must be filled in
 * beforehand.
 */
#include "mission/SquadMemberSetter.h"

#include "platform/kits/tactical/FormationFollower.h"
#include "platform/kits/tactical/SquadCaptain.h"

void SquadMemberSetter::Describe(TypeBuilder<SquadMemberSetter>& t) {
    t.Field("captain", &SquadMemberSetter::captain)
        .Field("squadMembers", &SquadMemberSetter::squadMembers);
}

void SquadMemberSetter::Awake() {
    captain->SetSquadMembers(squadMembers);
}
