#include "app/BotTargets.h"

#include <algorithm>
#include <map>

#include "platform/kits/fps/NpcDamage.h"
#include "platform/kits/path/PathFollower.h"
#include "platform/kits/tactical/SoldierAnimation.h"
#include "platform/kits/tactical/SoldierHealth.h"
#include "platform/kits/tactical/SoldierHitBox.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/RaycastHit.h"

namespace {

bool Solid(const Collider* collider) {
    return collider && collider->IsAlive() && collider->enabled && !collider->isTrigger &&
           collider->gameObject().activeInHierarchy();
}

bool IsHeadPart(const GameObject& part) {
    return part.CompareTag("Head");
}

bool IsFleshPart(const GameObject& part) {
    return part.CompareTag("Flesh") || part.CompareTag("flesh") || part.CompareTag("Head");
}

// Where a hiding soldier's part will be once it stands up again.
Vector3 StandingPoint(const BotEnemy& enemy, Vector3 point) {
    if (enemy.Hiding()) point.y += enemy.pose->crouchHeight;
    return point;
}

}  // namespace

bool BotEnemy::Alive() const {
    if (!root || !root->activeInHierarchy()) return false;
    switch (family) {
        case EnemyFamily::Soldier:
            return soldier && soldier->enabled && !soldier->IsDead();
        case EnemyFamily::Npc:
            return npc && !npc->dead && npc->hitPoints > 0;
        case EnemyFamily::Walker:
            return static_cast<bool>(walker);
    }
    return false;
}

bool BotEnemy::Owns(const Collider* collider) const {
    for (const auto* parts : {&head, &body})
        for (const Ref<Collider>& part : *parts)
            if (part.Get() == collider) return true;
    return false;
}

bool BotEnemy::Hiding() const {
    return family == EnemyFamily::Soldier && pose && pose->IsCrouching();
}

void BotTargets::Rescan() {
    enemies.clear();
    AddSoldiers();
    AddNpcs();
    AddWalkers();
}

void BotTargets::AddSoldiers() {
    std::map<const SoldierHealth*, BotEnemy> found;
    for (const Ref<SoldierHealth>& health : Object::FindObjectsOfType<SoldierHealth>()) {
        if (health->isCompanion || !health->enabled || health->IsDead()) continue;
        BotEnemy& enemy = found[health.Get()];
        enemy.family = EnemyFamily::Soldier;
        enemy.root = &health->gameObject();
        enemy.soldier = health;
        enemy.pose = health->GetComponent<SoldierAnimation>();
    }
    for (const Ref<SoldierHitBox>& box : Object::FindObjectsOfType<SoldierHitBox>()) {
        auto owner = found.find(box->myScript.Get());
        Ref<Collider> collider = box->GetComponent<Collider>();
        if (owner == found.end() || !collider) continue;
        const bool head = box->isHead || IsHeadPart(box->gameObject());
        (head ? owner->second.head : owner->second.body).push_back(collider);
    }
    // Scene order keeps the choice the same from run to run.
    for (const Ref<SoldierHealth>& health : Object::FindObjectsOfType<SoldierHealth>()) {
        auto entry = found.find(health.Get());
        if (entry == found.end()) continue;
        if (!entry->second.head.empty() || !entry->second.body.empty())
            enemies.push_back(std::move(entry->second));
        found.erase(entry);
    }
}

void BotTargets::AddNpcs() {
    for (const Ref<NpcDamage>& npc : Object::FindObjectsOfType<NpcDamage>()) {
        BotEnemy enemy;
        enemy.family = EnemyFamily::Npc;
        enemy.root = &npc->gameObject();
        enemy.npc = npc;
        for (const Ref<Collider>& collider : npc->GetComponentsInChildren<Collider>()) {
            if (collider->isTrigger) continue;
            (IsHeadPart(collider->gameObject()) ? enemy.head : enemy.body).push_back(collider);
        }
        if (enemy.Alive() && (!enemy.head.empty() || !enemy.body.empty()))
            enemies.push_back(std::move(enemy));
    }
}

void BotTargets::AddWalkers() {
    for (const Ref<PathFollower>& path : Object::FindObjectsOfType<PathFollower>()) {
        BotEnemy enemy;
        enemy.family = EnemyFamily::Walker;
        enemy.root = &path->gameObject();
        enemy.walker = path;
        for (const Ref<Collider>& collider : path->GetComponentsInChildren<Collider>()) {
            if (collider->isTrigger || !IsFleshPart(collider->gameObject())) continue;
            (IsHeadPart(collider->gameObject()) ? enemy.head : enemy.body).push_back(collider);
        }
        if (!enemy.head.empty() || !enemy.body.empty()) enemies.push_back(std::move(enemy));
    }
}

bool BotTargets::SeePart(const BotEnemy& enemy, const std::vector<Ref<Collider>>& parts,
                         Vector3 eye, Vector3& point) {
    float best = Mathf::Infinity;
    for (const Ref<Collider>& part : parts) {
        if (!Solid(part.Get())) continue;
        const Vector3 centre = part->bounds().center;
        const Vector3 toPart = centre - eye;
        const float distance = toPart.magnitude();
        if (distance >= best || distance <= 0) continue;
        RaycastHit hit;
        if (!Physics::Raycast(eye, toPart, hit, distance + 1)) continue;
        // A head counts only when the ray reaches that very part.
        const bool reached = &parts == &enemy.head ? hit.collider.Get() == part.Get()
                                                   : enemy.Owns(hit.collider.Get());
        if (!reached) continue;
        best = distance;
        point = centre;
    }
    return best < Mathf::Infinity;
}

BotSighting BotTargets::Choose(Vector3 eye, bool preferHead) const {
    BotSighting best, waitFor, anyAlive;
    for (const BotEnemy& enemy : enemies) {
        if (!enemy.Alive()) continue;
        BotSighting seen;
        seen.enemy = &enemy;
        if (preferHead && SeePart(enemy, enemy.head, eye, seen.point)) {
            seen.head = seen.visible = true;
        } else if (SeePart(enemy, enemy.body, eye, seen.point) ||
                   SeePart(enemy, enemy.head, eye, seen.point)) {
            seen.visible = true;
        } else {
            const auto& parts = enemy.head.empty() ? enemy.body : enemy.head;
            if (parts.empty() || !parts.front()) continue;
            seen.point = StandingPoint(enemy, parts.front()->bounds().center);
        }
        seen.distance = (seen.point - eye).magnitude();
        BotSighting& slot = seen.visible ? best : enemy.Hiding() ? waitFor : anyAlive;
        if (!slot.enemy || seen.distance < slot.distance) slot = seen;
    }
    return best.enemy ? best : waitFor.enemy ? waitFor : anyAlive;
}

const BotEnemy* BotTargets::EnemyOf(const Collider* collider) const {
    for (const BotEnemy& enemy : enemies)
        if (enemy.Alive() && enemy.Owns(collider)) return &enemy;
    return nullptr;
}

int BotTargets::AliveCount() const {
    return static_cast<int>(
        std::count_if(enemies.begin(), enemies.end(), [](const BotEnemy& e) { return e.Alive(); }));
}
