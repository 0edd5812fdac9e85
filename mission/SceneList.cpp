/*
 * Holds the part of the checked lookups that needs no template; Child and the header's At share
 * Report, so both failures read alike in the log.
 */
#include "mission/SceneList.h"

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"

Transform* SceneList::Child(const Transform& parent, int index, const Component& owner,
                            std::string_view listName) {
    if (index >= 0 && index < parent.childCount()) return &parent.GetChild(index);
    // The parent's name is added because a bare child index would not show which object lacks the
    // entry.
    Report(owner, std::string(listName) + " (children of '" + parent.name() + "')", index,
           parent.childCount());
    return nullptr;
}

void SceneList::Report(const Component& owner, std::string_view listName, int index, int size) {
    Log::Error(owner.LogName() + ": " + std::string(listName) + " has no entry " +
               std::to_string(index) + " (it holds " + std::to_string(size) +
               "); the step is skipped");
}
