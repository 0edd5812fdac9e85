#pragma once
// BotTargets: target choice. The bot reads the scene as a player reads the screen: it
// knows every enemy of the three families (soldiers by their health and hit boxes, kit
// NPCs by their damage component, walkers by their path and "Flesh"/"Head" colliders)
// and sees one only along a clear ray from the main camera to a part of its body. A
// crouched soldier behind cover is therefore not seen; the bot keeps the nearest such
// soldier as the place to watch, where its head will be when it stands up to fire.
//
// Rescan() collects the enemies (a few times a second is enough); Choose() picks the
// nearest visible one, its head when that is in sight and head shots are wanted.
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/math/Vector3.h"

class Collider;
class NpcDamage;
class PathFollower;
class SoldierAnimation;
class SoldierHealth;

enum class EnemyFamily { Soldier, Npc, Walker };

struct BotEnemy {
    EnemyFamily family = EnemyFamily::Soldier;
    Ref<GameObject> root;
    Ref<SoldierHealth> soldier;
    Ref<SoldierAnimation> pose;
    Ref<NpcDamage> npc;
    Ref<PathFollower> walker;
    std::vector<Ref<Collider>> head, body;

    bool Alive() const;
    bool Owns(const Collider* collider) const;
    // Crouched (a soldier hiding behind its cover).
    bool Hiding() const;
};

struct BotSighting {
    const BotEnemy* enemy = nullptr;  // null: nobody to shoot or to wait for
    Vector3 point;                    // where to aim
    float distance = 0;
    bool head = false;
    bool visible = false;  // false: a hidden soldier being waited for
};

class BotTargets {
public:
    void Rescan();
    BotSighting Choose(Vector3 eye, bool preferHead) const;
    // The living enemy that owns a collider, or null.
    const BotEnemy* EnemyOf(const Collider* collider) const;
    int AliveCount() const;
    const std::vector<BotEnemy>& Enemies() const { return enemies; }

private:
    void AddSoldiers();
    void AddNpcs();
    void AddWalkers();
    // The nearest visible part of the enemy in `parts`; false when none is in sight.
    static bool SeePart(const BotEnemy& enemy, const std::vector<Ref<Collider>>& parts, Vector3 eye,
                        Vector3& point);

    std::vector<BotEnemy> enemies;
};
