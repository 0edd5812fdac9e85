/*
 * Start fixes the level's kill target and how many walkers count as already created. After that
 * InstantiateEnemy drives the waves: it runs SpawnStep at once or after a delay, and SpawnStep
 * adds at most one walker. totalEnemiesCreated is both the tally held against the kill target and
 * the index of the next spawn point.
 */
#include "mission/EnemiesHandler.h"

#include <array>
#include <string>

#include "mission/SceneList.h"
#include "platform/core/Log.h"
#include "state/Constants.h"

namespace {

// Indexed by level index: level 0 needs 4 kills, level 13 needs 15, and later levels use the
// constant below.
constexpr std::array<int, 14> kKillTargets = {4, 6, 7, 8, 10, 11, 5, 10, 12, 15, 7, 12, 14, 15};
constexpr int kKillTargetFromThenOn = 20;
constexpr int kCrowdedLevel = 11, kCrowdedLength = 5;

bool SpawnsLate(int level) {
    return level >= 7 && level <= 9;
}

}  // namespace

void EnemiesHandler::Describe(TypeBuilder<EnemiesHandler>& t) {
    t.Op("InstantiateEnemy", &EnemiesHandler::InstantiateEnemy)
        .Field("enemiesLevelPositions", &EnemiesHandler::enemiesLevelPositions)
        .Field("enemiesAlreadyCreated", &EnemiesHandler::enemiesAlreadyCreated)
        .Field("totalEnemiesCreated", &EnemiesHandler::totalEnemiesCreated)
        .Field("enemieslength", &EnemiesHandler::enemieslength)
        .StaticField("instance", &EnemiesHandler::instance);
}

int EnemiesHandler::KillTarget(int levelIndex) {
    if (levelIndex < 0) return -1;
    if (levelIndex >= static_cast<int>(kKillTargets.size())) return kKillTargetFromThenOn;
    return kKillTargets[static_cast<size_t>(levelIndex)];
}

void EnemiesHandler::Awake() {
    instance = this;
}

void EnemiesHandler::Start() {
    instance = this;
    Constants::killCounter = 0;
    Constants::headShotCounter = 0;
    const int level = Constants::levelSelected;
    // A negative level gives -1, and the earlier totalEnemies then stays in force.
    if (const int target = KillTarget(level); target >= 0) {
        Constants::totalEnemies = target;
    } else {
        Log::Error(LogName() + ": no kill target for level index " + std::to_string(level));
    }
    if (level == kCrowdedLevel) enemieslength = kCrowdedLength;
    if (const int* placed =
            SceneList::At(enemiesAlreadyCreated, level, *this, "enemiesAlreadyCreated"))
        totalEnemiesCreated = *placed;
    LogCounts();
    if (const Ref<GameObject>* holder =
            SceneList::At(enemiesLevelPositions, level, *this, "enemiesLevelPositions"))
        (*holder)->SetActive(true);
}

void EnemiesHandler::LogCounts() const {
    Log::Info("total enemies created " + std::to_string(totalEnemiesCreated) + " total is " +
              std::to_string(Constants::totalEnemies));
}

void EnemiesHandler::InstantiateEnemy() {
    if (SpawnsLate(Constants::levelSelected)) {
        StartRoutine(SpawnLater());
        return;
    }
    SpawnStep();
}

// The limits are checked after the wait, against the walkers and totals of that moment.
Routine EnemiesHandler::SpawnLater() {
    co_await WaitSeconds(kDelayedSpawnSeconds);
    SpawnStep();
}

void EnemiesHandler::SpawnStep() {
    // The walker that just died is still among them.
    const int alive = static_cast<int>(GameObject::FindGameObjectsWithTag("Flesh").size());
    // With a length of 3, a dying walker plus two living ones makes 3 and lets one in, bringing
    // the living back to three; a count of 4 blocks it.
    if (alive > enemieslength) return;
    LogCounts();
    if (totalEnemiesCreated >= Constants::totalEnemies) return;
    const Ref<GameObject>* holder = SceneList::At(enemiesLevelPositions, Constants::levelSelected,
                                                  *this, "enemiesLevelPositions");
    if (!holder) return;
    // Walkers already placed use up the first points: with 3 placed and a target of 4, child 3 is
    // used once and then the check above stops further spawns.
    Transform* point =
        SceneList::Child((*holder)->transform(), totalEnemiesCreated, *this, "spawn points");
    if (!point) return;
    // Counted only when the walker was really made, so a failure leaves the same point for the
    // next request.
    if (Object::Instantiate(enemiesModel, point->position(), Quaternion::identity()))
        totalEnemiesCreated += 1;
}
