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

const RayMemo::Answer* RayMemo::Find(const Query& query, const ColliderSet& colliders) {
    for (Entry& entry : entries) {
        if (entry.lastUse == 0 || !SameQuery(entry.query, query)) continue;
        if (!StillHolds(entry, colliders)) {
            entry.lastUse = 0;
            return nullptr;
        }
        entry.changesSeen = colliders.ChangeCount();
        entry.lastUse = ++clock;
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

void RayMemo::Keep(const Query& query, const Answer& answer, const Looks& looks,
                   const ColliderSet& colliders) {
    if (looks.count > Looks::kMax || !Finite(query.origin) || !Finite(query.direction)) return;
    Entry* oldest = &entries[0];
    for (Entry& entry : entries)
        if (entry.lastUse < oldest->lastUse) oldest = &entry;
    oldest->query = query;
    oldest->ray = RaySlabs(query.origin, query.direction);
    oldest->answer = answer;
    oldest->looks.count = looks.count;
    std::copy_n(looks.looks.begin(), looks.count, oldest->looks.looks.begin());
    oldest->changesSeen = colliders.ChangeCount();
    oldest->lastUse = ++clock;
}
