#pragma once
// EnemiesHandler: the walker waves. When the scene starts it resets the mission counters,
// sets the kill target from its own table (this overrides any earlier value) and shows
// the level's spawn points. Every walker death asks for the next walker: one comes at the
// next unused spawn point while no more than `enemieslength` walkers ("Flesh") are alive
// and the level still owes one; on level indices 7 to 9 it comes 3 s of game time later.
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"
#include "platform/core/Prefab.h"

class EnemiesHandler : public Behaviour {
    COMPONENT(EnemiesHandler)
public:
    static void Describe(TypeBuilder<EnemiesHandler>& t);
    static inline Ref<EnemiesHandler> instance;

    // The kill target of a level index (every index from 14 on: 20); -1 for a negative index.
    static int KillTarget(int levelIndex);
    static constexpr float kDelayedSpawnSeconds = 3;

    std::vector<Ref<GameObject>> enemiesLevelPositions;
    Prefab enemiesModel;
    std::vector<int> enemiesAlreadyCreated;
    int totalEnemiesCreated = 0;
    int enemieslength = 3;

    void InstantiateEnemy();

protected:
    void Awake() override;
    void Start() override;

private:
    Routine SpawnLater();
    void SpawnStep();
    void LogCounts() const;
};
