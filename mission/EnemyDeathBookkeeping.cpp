/*
 * Turns deaths into two shared counters in Constants and compares them with the mission's and the
 * cover group's targets. Both tests use equality, so a kill must be counted before its tests run,
 * and a counter that has passed its target no longer matches.
 */
#include "mission/EnemyDeathBookkeeping.h"

#include "mission/SceneUIManager.h"
#include "mission/ZombiesHandler.h"
#include "platform/kits/tactical/SoldierHealth.h"
#include "platform/prefs/Prefs.h"
#include "state/Constants.h"
#include "state/SavedKeys.h"

bool EnemyDeathBookkeeping::EndlessMode() {
    return Prefs::GetInt(SavedKeys::Selected_Map) == kEndlessMap;
}

void EnemyDeathBookkeeping::CountKill() {
    Constants::killCounter += 1;
    Constants::tempKillCounter += 1;
}

void EnemyDeathBookkeeping::CheckVictory() {
    if (Constants::killCounter == Constants::totalEnemies) SceneUIManager::instance->GameComplete();
}

void EnemyDeathBookkeeping::CheckCover() {
    // With 4 zombies in cover, the group is cleared when tempKillCounter is exactly 4. Once
    // coverIndex equals totalCovers no further group is asked for.
    if (Constants::tempKillCounter == Constants::zombiesInCover &&
        Constants::coverIndex != Constants::totalCovers)
        ZombiesHandler::instance->ActiveNextCover();
}

void EnemyDeathBookkeeping::CheckVictoryAndCover() {
    CheckVictory();
    CheckCover();
}

void EnemyDeathBookkeeping::SoldierDeath(SoldierHealth& soldier) {
    if (EndlessMode()) return;
    const bool firstTime = !soldier.once;
    if (firstTime) {
        soldier.once = true;
        CountKill();
        CheckVictory();
    }
    CheckCover();
}
