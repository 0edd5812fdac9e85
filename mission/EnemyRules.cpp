/*
 * Runs the three rule installers in turn: soldiers, kit NPCs, then weapon hits.
 */
#include "mission/EnemyRules.h"

#include "mission/KitNpcRules.h"
#include "mission/SoldierRules.h"
#include "mission/WeaponHitRules.h"

void EnemyRules::Install() {
    SoldierRules::Install();
    KitNpcRules::Install();
    WeaponHitRules::Install();
}
