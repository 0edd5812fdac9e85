#pragma once
// BotTargets: target choice. The bot reads the scene as a player reads the screen: it
// knows every enemy of the three families (soldiers by their health and hit boxes, kit
// NPCs by their damage component, walkers by their path and "Flesh"/"Head" colliders)
// and sees one only along a clear ray from the main camera to a part of its body. A
// crouched soldier behind cover is therefore not seen; the bot keeps the nearest such
// soldier as the place to watch, where its head will be when it stands up to fire.
//
// Rescan() collects the enemies of the whole scene, hidden cover groups too, in one walk
// (once per scene, and again when enemies are brought in); Choose() picks the nearest
// visible living one, its head when that is in sight and head shots are wanted. It looks
// at the enemies nearest first and stops once no other can be nearer than the one seen,
// so most rays toward far enemies are never cast.
#include <unordered_map>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/math/Vector3.h"
#include "scenes/LevelData.h"

struct BotCatalogue;
class Collider;
class NpcDamage;
class PathFollower;
class SoldierAnimation;
class SoldierHealth;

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
    void Rescan(const BotCatalogue& scene);
    BotSighting Choose(Vector3 eye, bool preferHead) const;
    // The same among the enemies at those indices only.
    BotSighting Choose(Vector3 eye, bool preferHead, const std::vector<size_t>& among) const;
    // The living enemy that owns a collider, or null.
    const BotEnemy* EnemyOf(const Collider* collider) const;
    int AliveCount() const;
    const std::vector<BotEnemy>& Enemies() const { return enemies; }

private:
    void AddSoldiers(const BotCatalogue& found);
    void AddNpcs(const BotCatalogue& found);
    void AddWalkers(const BotCatalogue& found);
    // Files the enemy as seen, hiding or elsewhere, when it is the nearest of its kind;
    // false when it is not alive.
    bool Consider(const BotEnemy& enemy, Vector3 eye, bool preferHead, BotSighting slots[3]) const;
    // The nearest visible part of the enemy in `parts`; false when none is in sight. An
    // `exact` look needs the ray to reach that very part, else any part of the enemy.
    static bool SeePart(const BotEnemy& enemy, const std::vector<Ref<Collider>>& parts, Vector3 eye,
                        Vector3& point, bool exact);

    // Where to watch for an enemy out of sight; HasPoint: it has a part to watch.
    static bool HasPoint(const BotEnemy& enemy);
    static Vector3 HiddenPoint(const BotEnemy& enemy);
    // No point of the enemy's parts is nearer the eye than this.
    static float NearestPossible(const BotEnemy& enemy, Vector3 eye);

    struct Candidate {
        float nearest;
        size_t index;
    };
    std::vector<BotEnemy> enemies;
    mutable std::vector<int> hiddenLooks;  // per enemy: the frame it was last seen crouched
    mutable std::vector<Candidate> order;  // Choose's scratch, kept to spare the allocation
    std::unordered_map<const Collider*, size_t> owners;  // every part to its enemy's index
};
