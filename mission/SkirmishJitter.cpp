/*
 * Prepares the skirmish behaviour beside a component and tells from the clock when its target may
 * jitter.
 */
#include "mission/SkirmishJitter.h"

#include <string>

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/kits/tactical/SkirmishBehaviour.h"

void SkirmishJitter::PickUp(const Component& owner, Ref<SkirmishBehaviour>& skirmish) {
    skirmish = owner.GetComponent<SkirmishBehaviour>();
    if (skirmish) skirmish->behaveLevel = kCombatLevel;
}

bool SkirmishJitter::InWindow(const Component& owner, float time, int period, bool& reported) {
    // Also keeps a zero period from reaching the modulo below.
    if (period < 1) {
        if (!reported)
            Log::Error(owner.LogName() + ": number " + std::to_string(period) +
                       " is no period of whole seconds; the target is left alone");
        reported = true;
        return false;
    }
    // With period 3, times 3.0 to 3.99 pass and 4.0 fails.
    return static_cast<int>(time) % period == 0;
}
