#pragma once
// SkirmishJitter: what the two skirmish-target jitters share: picking up the skirmish
// behaviour on their object (at combat level) and the window test of their period.
#include "platform/core/Component.h"

class SkirmishBehaviour;

class SkirmishJitter {
public:
    static constexpr int kCombatLevel = 2;

    // Finds the skirmish behaviour on the owner's object and sets it to combat level.
    static void PickUp(const Component& owner, Ref<SkirmishBehaviour>& skirmish);
    // True during the seconds whose integer part is a multiple of `period`. A period below
    // 1 has no such seconds: it is reported once, naming the owner, and never jitters.
    static bool InWindow(const Component& owner, float time, int period, bool& reported);
};
