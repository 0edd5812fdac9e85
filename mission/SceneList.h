#pragma once
// SceneList: reads a list the scene supplies at a level index (start points, holders,
// spawn points, kill targets, per-level hit points). The scenes must supply an entry for
// every selectable level; when one is missing the lookup logs an error naming the
// component, the list and the index, and the caller skips its step.
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Transform.h"

class SceneList {
public:
    // The entry at `index`, or null (after the error line) when the list has none.
    template <class T>
    static const T* At(const std::vector<T>& list, int index, const Component& owner,
                       std::string_view listName) {
        if (index >= 0 && index < static_cast<int>(list.size())) return &list[index];
        Report(owner, listName, index, static_cast<int>(list.size()));
        return nullptr;
    }
    // Child `index` of `parent`, or null (after the error line) when it has no such child.
    static Transform* Child(const Transform& parent, int index, const Component& owner,
                            std::string_view listName);

private:
    static void Report(const Component& owner, std::string_view listName, int index, int size);
};
