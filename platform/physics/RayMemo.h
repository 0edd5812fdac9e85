#pragma once
// RayMemo: the answers of the last few nearest-hit ray casts, given again while nothing
// could have changed them. A game casts some rays frame after frame along the same line
// with nothing moving on it (the aim along a still camera, the ground check under a
// standing player); those are answered without walking the tree again.
//
// A kept answer holds while no collider was added, moved, reshaped or removed within the
// answer's reach of the ray (up to the hit, or the whole ray for a miss; ColliderSet logs
// every such change as a box) and no collider whose shape the cast hit changed its layer
// or its trigger flag. Any other collider's shape was missed, or hit beyond the limit of
// that moment, so beyond the answer: whatever its layer, it cannot be nearer. The answer
// is then the one a new cast would give, bit for bit.
//
// Most casts never repeat, so the memo costs them little: a query is known by a hash of
// its bits, Find compares that against eight keys side by side, and Keep only notes the
// hash of a query seen for the first time; the answer is kept from its second cast on.
#include <array>
#include <cstdint>

#include "platform/math/Vector3.h"
#include "platform/physics/AabbTree.h"
#include "platform/physics/Physics.h"

class Collider;
class ColliderSet;

class RayMemo {
public:
    struct Query {
        Vector3 origin;
        Vector3 direction;  // of unit length
        float maxDistance = 0;
        int layerMask = 0;
        QueryTriggerInteraction triggers = QueryTriggerInteraction::Ignore;
    };
    struct Answer {
        int proxy = -1;  // -1: nothing hit
        float distance = 0;
        Vector3 normal;
    };

    // What a cast read of the colliders whose shapes it hit, to accept or pass them.
    class Looks {
    public:
        void Clear() { count = 0; }
        void Note(int proxy, const Collider* collider);

    private:
        friend class RayMemo;
        struct Look {
            const Collider* collider;
            int proxy;
            int layer;
            bool isTrigger;
        };
        static constexpr int kMax = 16;
        std::array<Look, kMax> looks;
        int count = 0;  // past kMax: too many to keep
    };

    // What Find and Keep know a query by (never 0, which marks an empty entry or slot):
    // worked out once per cast and given to both.
    static uint64_t KeyOf(const Query& query);
    // The answer kept for exactly this query, or null when there is none or it may be stale.
    const Answer* Find(const Query& query, uint64_t key, const ColliderSet& colliders);
    // Keeps a cast's answer in place of the least recently used one when the same query
    // was cast before (as far as the hashes of recent first casts tell); not for a ray that
    // is not finite, nor when the cast looked at more colliders than an answer records.
    void Keep(const Query& query, uint64_t key, const Answer& answer, const Looks& looks,
              const ColliderSet& colliders);

private:
    struct Entry {
        Query query;
        RaySlabs ray{{}, Vector3::forward()};
        Answer answer;
        Looks looks;
        uint64_t changesSeen = 0;  // ColliderSet::ChangeCount() when last checked
    };
    static bool StillHolds(const Entry& entry, const ColliderSet& colliders);
    // Notes a query's key; true when it was already noted (the query is cast again).
    bool SeenBefore(uint64_t key);

    static constexpr int kEntries = 8;
    static constexpr int kSeenSlots = 64;
    // Keys and use times apart from the entries, so that a lookup reads two cache lines.
    std::array<uint64_t, kEntries> keys{};
    std::array<uint64_t, kEntries> lastUse{};
    std::array<Entry, kEntries> entries;
    std::array<uint64_t, kSeenSlots> seen{};  // keys of queries cast once, by their top bits
    uint64_t clock = 0;
};
