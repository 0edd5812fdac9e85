#pragma once
// ColliderSet: the world's registry of colliders. Each registered collider has a slot
// (proxy) holding its world shape, its box in the tree and the body it moves with. A
// proxy remembers the local pose of every transform from its collider up to the root,
// so a check for "has it moved" compares numbers instead of recomputing world poses;
// those records sit apart from the shapes so that the check over every collider reads
// little memory. The transforms of those chains are watched (Transform::Watch), so a sync
// checks only the proxies below a transform that changed since the last one. Proxies
// refreshed since the last physics step are listed as touched; proxies added or reshaped
// since the last full sync are listed as recent. Every change of a proxy's shape (added,
// refreshed, removed) is logged as a box around its old and new shape, so that a kept ray
// answer (RayMemo) can tell whether anything changed on its way.
#include <cstdint>
#include <vector>

#include "platform/core/Transform.h"
#include "platform/physics/AabbTree.h"
#include "platform/physics/ColliderShape.h"

class Collider;
class Rigidbody;

class ColliderSet {
public:
    struct Proxy {
        Collider* collider = nullptr;  // null for a free slot
        uint64_t serial = 0;           // unique per registration; orders ties and events
        int leaf = AabbTree::kNull;
        ColliderShape shape;
        Aabb box;
        Rigidbody* body = nullptr;  // attached, registered body (null: static)
        bool touched = false;
        bool recent = false;
        bool moved = false;  // below a transform that changed, to be checked
    };

    ColliderSet();
    ~ColliderSet();
    ColliderSet(const ColliderSet&) = delete;
    ColliderSet& operator=(const ColliderSet&) = delete;

    int Add(Collider& collider);
    void Remove(int index);
    // A shape parameter changed; the next sync refreshes the proxy.
    void MarkReshaped(int index);
    // A body came or went: attachments are looked up again at the next sync.
    void BodiesChanged() { attachmentsStale = true; }
    // Detaches every proxy from a body that is leaving.
    void DetachBody(Rigidbody& body);

    // Refreshes every proxy whose transform moved or whose shape changed, then lets the
    // tree rebuild itself if it took many inserts.
    void Sync();
    // The same for the recent proxies only.
    void SyncRecent();
    // Refreshes one proxy from its transform now (the world moved it).
    void Refresh(int index);

    // Changes logged so far (never decreases).
    uint64_t ChangeCount() const { return droppedChanges + changes.size(); }
    // True when a change logged after ChangeCount() was `since` lies on the ray within
    // `reach` (with a little slack, so a doubtful case counts as on it), or when the log no
    // longer goes back that far.
    bool ChangedOnRay(uint64_t since, const RaySlabs& ray, float reach) const;

    int Capacity() const { return static_cast<int>(proxies.size()); }
    const Proxy& operator[](int index) const { return proxies[index]; }
    const std::vector<int>& Touched() const { return touched; }
    void ClearTouched();

    // Calls visit(index, maxDistance) -> maxDistance for every proxy whose box the ray
    // (unit direction) may reach, nearest box first when the tree is used.
    template <class Visit>
    void Ray(Vector3 origin, Vector3 direction, float maxDistance, Visit&& visit) const;
    // Calls visit(index) for every proxy whose box may overlap `box`.
    template <class Visit>
    void Overlapping(const Aabb& box, Visit&& visit) const;
    // Answers queries by testing every proxy instead of walking the tree (for comparison).
    void SetLinearScan(bool value) { linear = value; }
    int TreeHeight() const { return tree.Height(); }

private:
    struct ChainLink {
        const Transform* transform;
        Vector3 localPosition;
        Quaternion localRotation;
        Vector3 localScale;
    };
    // Where a proxy's chain of transforms is recorded; `transform` is null for a free slot.
    struct Watch {
        const Transform* transform = nullptr;
        int linkStart = 0;
        int linkCount : 30 = 0;
        bool reshaped : 1 = false;  // a shape parameter changed
        bool alone : 1 = false;     // the set's only proxy on its transform, and its tag
    };

    void SyncChanges();
    // Checks the proxies under the transforms that changed since the last sync, or every
    // proxy when another set may have taken that list.
    void SyncMoved();
    void SyncEverything();
    // Lists the proxies of this set on `top` and its watched descendants.
    void CollectMoved(Transform& top);
    void MarkMoved(int index);
    // Calls visit(index) for each proxy of this set on a collider of t's object.
    template <class Visit>
    void ForEachProxyOn(const Transform& t, Visit&& visit) const;
    // Whether the proxy is alone on its transform (then named by the transform's tag).
    void NoteTransformOf(int index);
    void RefreshIfMoved(int index);
    bool ChainUnchanged(int index) const;
    // Records the chain; true when its transforms (not just their poses) changed.
    bool RecordChain(int index);
    void CompactLinks();
    void Touch(int index);
    void MarkRecent(int index);
    void LogChange(const Aabb& box);
    Rigidbody* LookUpBody(const Proxy& proxy) const;
    void Attach(int index, Rigidbody* body);
    void RecomputeAttachments();

    std::vector<Proxy> proxies;
    std::vector<Watch> watches;  // one per proxy
    std::vector<int> freeSlots;
    std::vector<int> recent;
    std::vector<ChainLink> links;
    size_t deadLinks = 0;
    std::vector<int> touched;
    std::vector<int> movedProxies;
    std::vector<Transform*> walk;  // kept for its memory
    // The latest changes; older ones are dropped in bulk (an answer kept from before
    // then is taken as stale).
    std::vector<Aabb> changes;
    uint64_t droppedChanges = 0;
    static constexpr size_t kChangeLogLimit = 256;
    AabbTree tree;
    uint64_t nextSerial = 0;
    bool attachmentsStale = false;
    uint64_t syncedRevision = 0;  // Transform::Revision() at the last full sync
    bool linear = false;
    uint64_t setsSeen = 0;  // setsChanged at the last sync
    // The moved-transform list is shared: it is consumed by the set that syncs. While
    // more than one set exists, or after another came or went, a sync checks everything.
    static inline int liveSets = 0;
    static inline uint64_t setsChanged = 0;
};

template <class Visit>
void ColliderSet::Ray(Vector3 origin, Vector3 direction, float maxDistance, Visit&& visit) const {
    const RaySlabs ray(origin, direction);
    if (!linear) {
        tree.Ray(ray, maxDistance, visit);
        return;
    }
    for (int index = 0; index < Capacity(); ++index) {
        float entry = 0;
        if (proxies[index].collider && ray.Enter(proxies[index].box, maxDistance, entry))
            maxDistance = visit(index, maxDistance);
    }
}

template <class Visit>
void ColliderSet::Overlapping(const Aabb& box, Visit&& visit) const {
    if (!linear) {
        tree.Query(box, visit);
        return;
    }
    for (int index = 0; index < Capacity(); ++index)
        if (proxies[index].collider && proxies[index].box.Overlaps(box)) visit(index);
}
