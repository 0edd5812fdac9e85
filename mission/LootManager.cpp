/*
 * Start settles which object survives, and Get_Loot_Instantiate only picks a template.
 */
#include "mission/LootManager.h"

#include "platform/core/GameObject.h"
#include "platform/core/Random.h"

void LootManager::Describe(TypeBuilder<LootManager>& t) {
    t.StaticField("instance", &LootManager::instance);
}

void LootManager::Start() {
    if (instance && instance != this) {
        Destroy(&gameObject());
        return;
    }
    instance = this;
    DontDestroyOnLoad(&gameObject());
}

Prefab LootManager::Get_Loot_Instantiate() const {
    if (loots.empty()) return {};
    // The size serves as an excluded upper bound: three loots give 0, 1 or 2.
    return loots[static_cast<size_t>(Random::Range(0, static_cast<int>(loots.size())))];
}
