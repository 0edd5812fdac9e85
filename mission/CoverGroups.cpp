/*
 * Progress lives in the shared Constants counters: a handler resets them, opens the first group
 * and sets the total, and each later ActivateNext opens the group at coverIndex.
 */
#include "mission/CoverGroups.h"

#include "mission/PointingArrowIndicating.h"
#include "mission/SceneList.h"
#include "mission/SceneUIManager.h"
#include "mission/TargetDirectionIndicator.h"
#include "state/Constants.h"

GameObject* CoverGroups::Holder(const std::vector<Ref<GameObject>>& holders,
                                const Component& owner) {
    const Ref<GameObject>* holder =
        SceneList::At(holders, Constants::levelSelected, owner, "zombiesLevelPositions");
    return holder ? &**holder : nullptr;
}

// With totalCovers at zero ActivateNext opens nothing, so a handler must set the total after this.
void CoverGroups::ResetCounters() {
    Constants::zombiesInCover = 0;
    Constants::totalCovers = 0;
    Constants::coverIndex = 0;
    Constants::tempKillCounter = 0;
}

bool CoverGroups::Open(GameObject& holder, int index, bool aim, const Component& owner) {
    Transform* group = SceneList::Child(holder.transform(), index, owner, "cover groups");
    if (!group) return false;
    group->gameObject().SetActive(true);
    Constants::zombiesInCover = group->childCount();
    if (aim) TargetDirectionIndicator::instance->targetpos = group;
    return true;
}

void CoverGroups::ActivateNext(const std::vector<Ref<GameObject>>& holders,
                               const Component& owner) {
    SceneUIManager::instance->showTargetDistanceIndicator(true);
    // The arrow is a scene extra; a level without one still advances.
    if (auto arrow = Object::FindObjectOfType<PointingArrowIndicating>())
        arrow->ResetArrowposition();
    // With three groups and the first already open, coverIndex is 1: two calls open groups 1 and
    // 2, and a third stops here because 3 >= 3.
    if (Constants::coverIndex >= Constants::totalCovers) return;
    GameObject* holder = Holder(holders, owner);
    if (!holder) return;
    Constants::tempKillCounter = 0;
    // The index moves on only when the group opened, so a failed one is tried again by the next
    // call.
    if (Open(*holder, Constants::coverIndex, true, owner)) Constants::coverIndex += 1;
}
