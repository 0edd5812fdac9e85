#include "platform/physics/RayMemo.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "platform/core/GameObject.h"
#include "platform/physics/Collider.h"
#include "platform/physics/ColliderSet.h"

namespace {

// Bit for bit (memcmp rather than std::bit_cast, which the browser's library lacks).
bool SameBits(float a, float b) {
    return std::memcmp(&a, &b, sizeof a) == 0;
}

bool SameBits(Vector3 a, Vector3 b) {
    return SameBits(a.x, b.x) && SameBits(a.y, b.y) && SameBits(a.z, b.z);
}

uint32_t BitsOf(float value) {
    uint32_t bits;
    std::memcpy(&bits, &value, sizeof bits);
    return bits;
}

// Two words as one, spread by an odd constant of its own per pair.
uint64_t Spread(uint32_t a, uint32_t b, uint64_t odd) {
    return (uint64_t{a} << 32 | b) * odd;
}

bool SameQuery(const RayMemo::Query& a, const RayMemo::Query& b) {
    return SameBits(a.origin, b.origin) && SameBits(a.direction, b.direction) &&
           SameBits(a.maxDistance, b.maxDistance) && a.layerMask == b.layerMask &&
           a.triggers == b.triggers;
}

bool Finite(Vector3 v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

}  // namespace

void RayMemo::Looks::Note(int proxy, const Collider* collider) {
    if (!collider) return;  // an empty slot: a collider added there is logged as a change
    if (count < kMax)
        looks[count] = {collider, proxy, collider->gameObject().layer(), collider->isTrigger};
    ++count;
}

// The pairs are spread side by side rather than in a chain, then mixed so that every bit reaches
// the top six, which pick the seen slot.
uint64_t RayMemo::KeyOf(const Query& query) {
    uint64_t hash =
        Spread(BitsOf(query.origin.x), BitsOf(query.origin.y), 0x9E3779B97F4A7C15ull) ^
        Spread(BitsOf(query.origin.z), BitsOf(query.direction.x), 0xC2B2AE3D27D4EB4Full) ^
        Spread(BitsOf(query.direction.y), BitsOf(query.direction.z), 0x165667B19E3779F9ull) ^
        Spread(BitsOf(query.maxDistance), static_cast<uint32_t>(query.layerMask),
               0xD6E8FEB86659FD93ull) ^
        Spread(static_cast<uint32_t>(query.triggers), 0, 0xFF51AFD7ED558CCDull);
    hash ^= hash >> 32;
    hash *= 0xC4CEB9FE1A85EC53ull;
    hash ^= hash >> 29;
    return hash | 1;
}

const RayMemo::Answer* RayMemo::Find(const Query& query, uint64_t key,
                                     const ColliderSet& colliders) {
    for (int i = 0; i < kEntries; ++i) {
        Entry& entry = entries[i];
        if (keys[i] != key || !SameQuery(entry.query, query)) continue;
        if (!StillHolds(entry, colliders)) {
            keys[i] = lastUse[i] = 0;
            return nullptr;
        }
        entry.changesSeen = colliders.ChangeCount();
        lastUse[i] = ++clock;
        return &entry.answer;
    }
    return nullptr;
}

bool RayMemo::StillHolds(const Entry& entry, const ColliderSet& colliders) {
    const float reach = entry.answer.proxy >= 0 ? entry.answer.distance : entry.query.maxDistance;
    if (colliders.ChangedOnRay(entry.changesSeen, entry.ray, reach)) return false;
    for (int i = 0; i < entry.looks.count; ++i) {
        const Looks::Look& look = entry.looks.looks[i];
        // Compared before it is read: the collider may be gone (its slot empty or reused).
        if (colliders[look.proxy].collider != look.collider) return false;
        if (look.collider->gameObject().layer() != look.layer ||
            look.collider->isTrigger != look.isTrigger)
            return false;
    }
    return true;
}

bool RayMemo::SeenBefore(uint64_t key) {
    uint64_t& slot = seen[key >> 58];
    static_assert(kSeenSlots == 64, "the slot is the key's top six bits");
    const bool before = slot == key;
    slot = key;
    return before;
}

void RayMemo::Keep(const Query& query, uint64_t key, const Answer& answer, const Looks& looks,
                   const ColliderSet& colliders) {
    if (!SeenBefore(key)) return;
    if (looks.count > Looks::kMax || !Finite(query.origin) || !Finite(query.direction)) return;
    const int slot =
        static_cast<int>(std::min_element(lastUse.begin(), lastUse.end()) - lastUse.begin());
    Entry& entry = entries[slot];
    entry.query = query;
    entry.ray = RaySlabs(query.origin, query.direction);
    entry.answer = answer;
    entry.looks.count = looks.count;
    std::copy_n(looks.looks.begin(), looks.count, entry.looks.looks.begin());
    entry.changesSeen = colliders.ChangeCount();
    keys[slot] = key;
    lastUse[slot] = ++clock;
}
