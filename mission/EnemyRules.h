#pragma once
// EnemyRules: every game rule this mission puts into the kits' enemy, weapon and blast
// steps (soldiers, kit NPCs and their bodies, the weapon's hit step, explosive blasts).
// A gameplay scene installs them before its objects are created; installing again is
// harmless.
class EnemyRules {
public:
    static void Install();
};
