#pragma once
// CoverGroups: the cover progression shared by the two cover handlers. A level's holder
// (one per level index) has the cover groups as children, and each group's children are
// its enemies. Opening a group shows it, makes its enemy count the one to clear, points
// the target indicator at it and advances Constants::coverIndex past it.
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"

class CoverGroups {
public:
    // The holder of the selected level, or null (after an error line) when the list has none.
    static GameObject* Holder(const std::vector<Ref<GameObject>>& holders, const Component& owner);
    // Clears every cover counter (a new mission).
    static void ResetCounters();
    // Shows group `index` of `holder` and counts its enemies, aiming the target indicator
    // at it when `aim`; false (after an error line) when there is no such group.
    static bool Open(GameObject& holder, int index, bool aim, const Component& owner);
    // The next group, as the death bookkeeping asks for it: the distance indicator and the
    // pointing arrow are reset, and the next group (if any is left) opens.
    static void ActivateNext(const std::vector<Ref<GameObject>>& holders, const Component& owner);
};
