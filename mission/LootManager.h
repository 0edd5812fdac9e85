#pragma once
// LootManager: the loot templates a dead body may leave, kept across scene loads. The
// first one to start is the instance; any later one removes its own object.
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/Prefab.h"

class LootManager : public Behaviour {
    COMPONENT(LootManager)
public:
    static void Describe(TypeBuilder<LootManager>& t);
    static inline Ref<LootManager> instance;

    std::vector<Prefab> loots;

    // One of `loots`, uniformly at random (not created); an empty template when there are none.
    Prefab Get_Loot_Instantiate() const;

protected:
    void Start() override;
};
