#pragma once
// MenuLists: the menu screens act on lists the scene supplies (outlines, borders, level
// buttons, gate buttons) only for entries that exist. An index past either end, or an
// entry whose object is gone, reads as no entry, so a short list never cuts a screen's
// start-up short.
#include <vector>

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
};
