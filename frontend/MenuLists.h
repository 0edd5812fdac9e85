#pragma once
// MenuLists: the menu screens act on lists the scene supplies (outlines, borders, level
// buttons, gate buttons) only for entries that exist. An index past either end, or an
// entry whose object is gone, reads as no entry, so a short list never cuts a screen's
// start-up short.
#include <string>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Ref.h"

class MenuLists {
public:
    // Entry `index` of `list`, or null when there is none.
    template <class T>
    static T* At(const std::vector<Ref<T>>& list, int index) {
        if (index < 0 || index >= static_cast<int>(list.size())) return nullptr;
        return list[static_cast<size_t>(index)].Get();
    }
    // The first `count` entries that exist (fewer when the list is shorter).
    template <class T, class F>
    static void ForFirst(const std::vector<Ref<T>>& list, int count, F&& action) {
        for (int i = 0; i < count && i < static_cast<int>(list.size()); ++i)
            if (T* entry = list[static_cast<size_t>(i)].Get()) action(*entry);
    }
    // Hides every object of `list` but entry `index`, which it shows; a missing entry is
    // reported as `owner`'s with the list's `what`.
    static void ShowOnly(const std::vector<Ref<GameObject>>& list, int index,
                         const std::string& owner, const std::string& what) {
        for (const Ref<GameObject>& each : list)
            if (each) each->SetActive(false);
        if (GameObject* chosen = At(list, index)) {
            chosen->SetActive(true);
        } else {
            Log::Warning(owner + ": no " + what + " " + std::to_string(index) + " among " +
                         std::to_string(list.size()));
        }
    }
};
