#pragma once
// SoldierTargetRegistry: every enabled SoldierTarget of the engine, so a soldier looking
// for enemies scans a short list instead of the scene.
#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/EngineModule.h"

class SoldierTarget;

class SoldierTargetRegistry : public EngineModule {
public:
    static SoldierTargetRegistry& Current() {
        return Engine::Current().Module<SoldierTargetRegistry>();
    }

    void Add(SoldierTarget& target);
    void Remove(SoldierTarget& target);
    // The enabled targets, in no particular order.
    const std::vector<SoldierTarget*>& Targets() const { return targets; }

private:
    std::vector<SoldierTarget*> targets;
};
