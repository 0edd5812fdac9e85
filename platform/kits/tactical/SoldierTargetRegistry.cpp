/*
 * Keeps each target at most once in an unordered list; removal overwrites the entry with the last
 * one instead of shifting the rest.
 */
#include "platform/kits/tactical/SoldierTargetRegistry.h"

#include <algorithm>

void SoldierTargetRegistry::Add(SoldierTarget& target) {
    if (std::find(targets.begin(), targets.end(), &target) == targets.end())
        targets.push_back(&target);
}

void SoldierTargetRegistry::Remove(SoldierTarget& target) {
    auto found = std::find(targets.begin(), targets.end(), &target);
    if (found == targets.end()) return;
    *found = targets.back();
    targets.pop_back();
}
