/*
 * Looks up the brain and the agent on the same object, and ends a behaviour by latching a flag
 * that the brain checks before enabling it again.
 */
#include "platform/kits/tactical/SoldierBehaviour.h"

#include "platform/core/GameObject.h"
#include "platform/kits/nav/NavAgent.h"
#include "platform/kits/tactical/SoldierBaseAI.h"

void SoldierBehaviour::Describe(TypeBuilder<SoldierBehaviour>& t) {
    t.Op("EndBehaviour", &SoldierBehaviour::EndBehaviour);
    t.Field("behaveLevel", &SoldierBehaviour::behaveLevel);
}

void SoldierBehaviour::Awake() {
    ai = GetComponent<SoldierBaseAI>();
    agent = GetComponent<NavAgent>();
}

void SoldierBehaviour::EndBehaviour() {
    ended = true;
    enabled = false;
    if (NavAgent* a = agent.Get()) a->ResetPath();
}
