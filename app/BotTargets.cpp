/*
 * Keeps a flat list of enemies with their colliders and picks the one to aim at. Rescan rebuilds
 * the list from a catalogue, then two tables that depend on its order: hiddenLooks, with one slot
 * per enemy, and owners, from collider to list index. Both forms of Choose pass enemies to
 * Consider, which casts rays through SeePart and files the result in one of three slots: visible,
 * hiding, or otherwise out of sight. Sightings point into the list, so they must not be used after
 * the next Rescan.
 */
#include "app/BotTargets.h"

#include <algorithm>
#include <limits>

#include "app/BotSceneIndex.h"
#include "platform/core/Time.h"
#include "platform/kits/fps/NpcDamage.h"
#include "platform/kits/path/PathFollower.h"
#include "platform/kits/tactical/SoldierAnimation.h"
#include "platform/kits/tactical/SoldierHealth.h"
#include "platform/kits/tactical/SoldierHitBox.h"
#include "platform/physics/Bounds.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/RaycastHit.h"

namespace {

// Frames between looks at a soldier that crouched out of sight at the last one.
constexpr int kHiddenLookFrames = 18;

// Rescan gathers parts without looking at whether they are enabled or active, so this is tested at
// every look instead.
bool Solid(const Collider* collider) {
    return collider && collider->IsAlive() && collider->enabled && !collider->isTrigger &&
           collider->gameObject().activeInHierarchy();
}

bool IsHeadPart(const GameObject& part) {
    return part.CompareTag("Head");
}

// Two spellings of the flesh tag count, but only one of the head tag.
bool IsFleshPart(const GameObject& part) {
    return part.CompareTag("Flesh") || part.CompareTag("flesh") || part.CompareTag("Head");
}

// Where a hiding soldier's part will be once it stands up again.
Vector3 StandingPoint(const BotEnemy& enemy, Vector3 point) {
    // Hiding() has already checked that pose is set. A centre at height 1.0 with a crouchHeight of
    // 0.5 is watched at 1.5.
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
            // A walker has no health to read here: it counts as alive while its component exists
            // and its root is active.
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

// A soldier without a pose component never counts as hiding, so it is looked for on every call.
bool BotEnemy::Hiding() const {
    return family == EnemyFamily::Soldier && pose && pose->IsCrouching();
}

void BotTargets::Rescan(const BotCatalogue& found) {
    enemies.clear();
    AddSoldiers(found);
    AddNpcs(found);
    AddWalkers(found);
    // Half the minimum keeps `now - hiddenAt` in Consider from overflowing, and still lies far
    // enough back that the first look at a crouched soldier casts its rays.
    hiddenLooks.assign(enemies.size(), std::numeric_limits<int>::min() / 2);
    owners.clear();
    size_t parts = 0;
    for (const BotEnemy& enemy : enemies) parts += enemy.head.size() + enemy.body.size();
    owners.reserve(parts);
    // The indices are final only now that all three families are in the list. A collider listed
    // twice stays with the first enemy that has it.
    for (size_t i = 0; i < enemies.size(); ++i)
        for (const auto* parts : {&enemies[i].head, &enemies[i].body})
            for (const Ref<Collider>& part : *parts) owners.emplace(part.Get(), i);
}

// Works in three passes: living soldiers go into a map by health, hit boxes add their colliders to
// the owner found there, and the catalogue's order then decides the order in the list, since the
// map has none to rely on.
void BotTargets::AddSoldiers(const BotCatalogue& found) {
    std::unordered_map<const SoldierHealth*, BotEnemy> soldiers;
    soldiers.reserve(found.soldiers.size());
    for (const Ref<SoldierHealth>& health : found.soldiers) {
        if (!health || health->isCompanion || health->IsDead()) continue;
        BotEnemy& enemy = soldiers[health.Get()];
        enemy.family = EnemyFamily::Soldier;
        enemy.root = &health->gameObject();
        enemy.soldier = health;
        enemy.pose = health->GetComponent<SoldierAnimation>();
    }
    for (const Ref<SoldierHitBox>& box : found.hitBoxes) {
        if (!box) continue;
        const SoldierHealth* body = box->myScript.Get();
        if (!body) body = box->GetComponentInParent<SoldierHealth>().Get();
        // The map holds no null key, so a box without a soldier finds nothing here, and neither
        // does one that belongs to a companion or a dead soldier.
        auto owner = soldiers.find(body);
        Ref<Collider> collider = box->GetComponent<Collider>();
        if (owner == soldiers.end() || !collider) continue;
        const bool head = box->isHead || IsHeadPart(box->gameObject());
        (head ? owner->second.head : owner->second.body).push_back(collider);
    }
    // Scene order keeps the choice the same from run to run.
    for (const Ref<SoldierHealth>& health : found.soldiers) {
        auto entry = soldiers.find(health.Get());
        if (entry == soldiers.end()) continue;
        // A soldier with no collider is left out, as there would be nothing to aim at.
        if (!entry->second.head.empty() || !entry->second.body.empty())
            enemies.push_back(std::move(entry->second));
        // The entry was moved from or rejected; erasing it also keeps a soldier listed twice from
        // being added again.
        soldiers.erase(entry);
    }
}

void BotTargets::AddNpcs(const BotCatalogue& found) {
    for (const Ref<NpcDamage>& npc : found.npcs) {
        if (!npc || npc->dead || npc->hitPoints <= 0) continue;
        BotEnemy enemy;
        enemy.family = EnemyFamily::Npc;
        enemy.root = &npc->gameObject();
        enemy.npc = npc;
        for (const Ref<Collider>& collider : npc->GetComponentsInChildren<Collider>(true)) {
            // Any other collider counts as body unless it is tagged as head; unlike a walker's, an
            // NPC's parts need no flesh tag.
            if (collider->isTrigger) continue;
            (IsHeadPart(collider->gameObject()) ? enemy.head : enemy.body).push_back(collider);
        }
        if (!enemy.head.empty() || !enemy.body.empty()) enemies.push_back(std::move(enemy));
    }
}

void BotTargets::AddWalkers(const BotCatalogue& found) {
    for (const Ref<PathFollower>& path : found.walkers) {
        if (!path) continue;
        BotEnemy enemy;
        enemy.family = EnemyFamily::Walker;
        enemy.root = &path->gameObject();
        enemy.walker = path;
        for (const Ref<Collider>& collider : path->GetComponentsInChildren<Collider>(true)) {
            // Untagged colliders stay out of owners too, so a ray that meets one counts as
            // blocked.
            if (collider->isTrigger || !IsFleshPart(collider->gameObject())) continue;
            (IsHeadPart(collider->gameObject()) ? enemy.head : enemy.body).push_back(collider);
        }
        if (!enemy.head.empty() || !enemy.body.empty()) enemies.push_back(std::move(enemy));
    }
}

// Writes `point` only on success, so a caller can try the head, then the body, with the same
// variable.
bool BotTargets::SeePart(const BotEnemy& enemy, const std::vector<Ref<Collider>>& parts,
                         Vector3 eye, Vector3& point, bool exact) {
    float best = Mathf::Infinity;
    for (const Ref<Collider>& part : parts) {
        if (!Solid(part.Get())) continue;
        const Bounds box = part->bounds();
        // The middle, then the top: a body half behind cover shows above it.
        for (const Vector3 aim : {box.center, box.center + Vector3{0, box.extents.y * 0.8f, 0}}) {
            const Vector3 toPart = aim - eye;
            const float distance = toPart.magnitude();
            // Skips a point that cannot beat the nearest found so far, and one at the eye itself,
            // which gives no direction for a ray.
            if (distance >= best || distance <= 0) continue;
            RaycastHit hit;
            // The ray runs one unit past the point, because a point of the bounding box can lie in
            // front of the collider's real surface.
            if (!Physics::Raycast(eye, toPart, hit, distance + 1)) continue;
            const bool reached =
                exact ? hit.collider.Get() == part.Get() : enemy.Owns(hit.collider.Get());
            if (!reached) continue;
            best = distance;
            // Short of the part, the ray met another part of the same body: aim where it did.
            point = hit.collider.Get() == part.Get() ? aim : hit.point;
            // The top is tried only when the middle was not reached. For a centre at height 1.0
            // and extents.y of 0.5 it lies at 1.4.
            break;
        }
    }
    return best < Mathf::Infinity;
}

// Must pick its part the same way as HiddenPoint: the first head, or the first body part when
// there is no head.
bool BotTargets::HasPoint(const BotEnemy& enemy) {
    const auto& parts = enemy.head.empty() ? enemy.body : enemy.head;
    return !parts.empty() && parts.front();
}

Vector3 BotTargets::HiddenPoint(const BotEnemy& enemy) {
    if (!HasPoint(enemy)) return {};
    const auto& parts = enemy.head.empty() ? enemy.body : enemy.head;
    return StandingPoint(enemy, parts.front()->bounds().center);
}

// `enemy` must be an element of `enemies`, not a copy, because its address gives the index into
// hiddenLooks.
bool BotTargets::Consider(const BotEnemy& enemy, Vector3 eye, bool preferHead,
                          BotSighting slots[3]) const {
    if (!enemy.Alive()) return false;
    BotSighting seen;
    seen.enemy = &enemy;
    // A soldier crouched behind its cover stays out of sight until it stands: while it
    // crouches it is looked for again only now and then, as a player glances at cover.
    int& hiddenAt = hiddenLooks[static_cast<size_t>(&enemy - enemies.data())];
    const int now = Time::frameCount();
    // A soldier missed while crouching at frame 100 is looked for again at frame 118, or at once
    // if it stands up. A frame count below the stored one also allows a look.
    const bool glance = !enemy.Hiding() || now - hiddenAt >= kHiddenLookFrames || now < hiddenAt;
    if (!glance) {
        seen.point = HiddenPoint(enemy);
    } else if (preferHead && SeePart(enemy, enemy.head, eye, seen.point, true)) {
        seen.head = seen.visible = true;
    } else if (SeePart(enemy, enemy.body, eye, seen.point, false) ||
               SeePart(enemy, enemy.head, eye, seen.point, false)) {
        // A body half behind cover shows above it: the ray toward the head meets it.
        seen.visible = true;
    } else {
        seen.point = HiddenPoint(enemy);
        // Only a failed look at a crouching soldier starts the wait; enemies that are not hiding
        // get their rays on every call.
        if (enemy.Hiding()) hiddenAt = now;
    }
    if (!seen.visible && !HasPoint(enemy)) return false;
    seen.distance = (seen.point - eye).magnitude();
    BotSighting& slot = seen.visible ? slots[0] : enemy.Hiding() ? slots[1] : slots[2];
    // A tie goes to the enemy first in the list (scene order), whatever order they are
    // looked at in.
    if (!slot.enemy || seen.distance < slot.distance ||
        (seen.distance == slot.distance && seen.enemy < slot.enemy))
        slot = seen;
    return true;
}

BotSighting BotTargets::Choose(Vector3 eye, bool preferHead) const {
    BotSighting slots[3];
    for (const BotEnemy& enemy : enemies) Consider(enemy, eye, preferHead, slots);
    // The slot outranks distance: a visible enemy at 80 wins over a hiding one at 5. With all
    // three empty, the result has a null enemy.
    return slots[0].enemy ? slots[0] : slots[1].enemy ? slots[1] : slots[2];
}

// Treats each part as a sphere round its box: a centre 10 away with extents (0.3, 0.4, 1.2), whose
// length is 1.3, gives 8.7, less the margin below. Without parts it stays infinite and sorts last.
float BotTargets::NearestPossible(const BotEnemy& enemy, Vector3 eye) {
    float nearest = Mathf::Infinity;
    for (const auto* parts : {&enemy.head, &enemy.body})
        for (const Ref<Collider>& part : *parts)
            if (const Collider* collider = part.Get()) {
                const Bounds box = collider->bounds();
                nearest =
                    std::min(nearest, (box.center - eye).magnitude() - box.extents.magnitude());
            }
    // Rounding: a point on a part's surface may land a hair outside its box.
    return nearest - 0.01f;
}

BotSighting BotTargets::Choose(Vector3 eye, bool preferHead,
                               const std::vector<size_t>& among) const {
    // Nearest first: once an enemy is seen, one whose every part lies farther away cannot
    // be chosen, so its rays are not cast.
    order.clear();
    // Indices past the end of the list are skipped rather than trusted, since the caller chooses
    // them.
    for (size_t i : among)
        if (i < enemies.size() && enemies[i].Alive())
            order.push_back({NearestPossible(enemies[i], eye), i});
    std::sort(order.begin(), order.end(), [](const Candidate& a, const Candidate& b) {
        return a.nearest != b.nearest ? a.nearest < b.nearest : a.index < b.index;
    });
    BotSighting slots[3];
    for (const Candidate& candidate : order) {
        // Breaking is enough because the rest are sorted farther away. An equal distance is still
        // looked at so that Consider can settle the tie, and a hiding enemy never ends the search,
        // as a visible one would still outrank it.
        if (slots[0].enemy && candidate.nearest > slots[0].distance) break;
        Consider(enemies[candidate.index], eye, preferHead, slots);
    }
    return slots[0].enemy ? slots[0] : slots[1].enemy ? slots[1] : slots[2];
}

// Dead enemies keep their entries until the next Rescan, so life is checked at each lookup.
const BotEnemy* BotTargets::EnemyOf(const Collider* collider) const {
    const auto owner = owners.find(collider);
    if (owner == owners.end() || owner->second >= enemies.size()) return nullptr;
    const BotEnemy& enemy = enemies[owner->second];
    return enemy.Alive() ? &enemy : nullptr;
}

int BotTargets::AliveCount() const {
    return static_cast<int>(
        std::count_if(enemies.begin(), enemies.end(), [](const BotEnemy& e) { return e.Alive(); }));
}
