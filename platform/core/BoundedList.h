#pragma once
// BoundedList: a record of what happened that a long session cannot grow without limit.
// It keeps the newest entries, at most `capacity` of them, and counts every entry ever
// pushed, so a reader that remembers the count it saw finds what is new even after older
// entries were dropped.
#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

template <class T>
class BoundedList {
public:
    explicit BoundedList(size_t capacity) : capacity(capacity) {}

    void Push(T item) {
        ++total;
        if (capacity == 0) return;
        // Drops the older half at once, so a long run does not shift the list per entry.
        if (items.size() >= capacity)
            items.erase(items.begin(), items.begin() + static_cast<long>(items.size() / 2 + 1));
        items.push_back(std::move(item));
    }
    // Kept entries, oldest first.
    const std::vector<T>& Items() const { return items; }
    // Entries pushed in all, kept or dropped.
    uint64_t Total() const { return total; }
    // Index into Items() of the first entry pushed after the first `seen` of all time
    // (entries dropped before they were read are skipped).
    size_t FirstAfter(uint64_t seen) const {
        const uint64_t fresh = total - seen;
        return items.size() > fresh ? items.size() - static_cast<size_t>(fresh) : 0;
    }
    void SetCapacity(size_t maxItems) {
        capacity = maxItems;
        if (items.size() > capacity)
            items.erase(items.begin(), items.end() - static_cast<long>(capacity));
    }
    void Clear() { items.clear(); }

private:
    std::vector<T> items;
    size_t capacity;
    uint64_t total = 0;
};
