/*
 * Keeps a world-space copy of each registered collider (solid, box, tree leaf, body) in step with
 * its transform. A watch per slot records the local poses from the collider's transform up to the
 * root; Sync finds the slots whose chain or shape changed, refreshes them, then renews body
 * attachments and lets the tree rebuild. New and reshaped slots also go on the recent list, which
 * SyncRecent handles without a full sync. Refreshes feed two records: the touched slots, kept
 * until ClearTouched, and a log of changed boxes that ChangedOnRay searches.
 */
#include "platform/physics/ColliderSet.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "platform/core/GameObject.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"

namespace {
// Exact comparison: any write to the transform, however small, counts as a move.
bool Same(Vector3 a, Vector3 b) {
    // Bytes rather than ==, so a pose holding NaN equals its own record and is not refreshed at
    // every sync.
    return std::memcmp(&a, &b, sizeof(Vector3)) == 0;
}
bool Same(Quaternion a, Quaternion b) {
    return std::memcmp(&a, &b, sizeof(Quaternion)) == 0;
}
}  // namespace

// The list of moved transforms is shared between sets; these counters tell SyncChanges whether it
// can be relied on.
ColliderSet::ColliderSet() {
    ++liveSets;
    ++setsChanged;
}

ColliderSet::~ColliderSet() {
    --liveSets;
    ++setsChanged;
}

int ColliderSet::Add(Collider& collider) {
    int index;
    if (freeSlots.empty()) {
        index = Capacity();
        proxies.emplace_back();
        watches.emplace_back();
    } else {
        index = freeSlots.back();
        freeSlots.pop_back();
    }
    Proxy& proxy = proxies[index];
    // A freed slot may still sit in the touched or recent list.
    const bool touchedBefore = proxy.touched, recentBefore = proxy.recent;
    proxy = Proxy{};
    // Dropping a flag while the slot is still listed would let Touch or MarkRecent list it twice.
    proxy.touched = touchedBefore;
    proxy.recent = recentBefore;
    proxy.collider = &collider;
    proxy.serial = ++nextSerial;
    watches[index] = Watch{&collider.transform(), 0, 0, false, false};
    NoteTransformOf(index);
    RecordChain(index);
    proxy.shape = collider.WorldShape();
    proxy.box = proxy.shape.Bounds();
    proxy.leaf = tree.Insert(proxy.box, index);
    LogChange(proxy.box);
    Attach(index, LookUpBody(proxy));
    Touch(index);
    MarkRecent(index);
    return index;
}

void ColliderSet::Remove(int index) {
    Proxy& proxy = proxies[index];
    if (!proxy.collider) return;
    Attach(index, nullptr);
    tree.Remove(proxy.leaf);
    LogChange(proxy.box);
    // Read before the watch is reset; the links themselves stay in the pool until CompactLinks.
    deadLinks += static_cast<size_t>(watches[index].linkCount);
    proxy.collider = nullptr;
    watches[index] = Watch{};
    freeSlots.push_back(index);
}

void ColliderSet::MarkReshaped(int index) {
    // A new size or radius leaves the transform chain as it was, so ChainUnchanged alone would
    // miss it.
    watches[index].reshaped = true;
    MarkRecent(index);
}

void ColliderSet::DetachBody(Rigidbody& body) {
    // Not through Attach, which would erase from the list being walked. The stale flag makes the
    // next sync look for another body.
    for (int index : body.proxies) proxies[index].body = nullptr;
    body.proxies.clear();
    attachmentsStale = true;
}

void ColliderSet::Sync() {
    // Nothing moved, nothing was added or reshaped: every recorded pose still holds.
    if (Transform::Revision() != syncedRevision || !recent.empty() || attachmentsStale)
        SyncChanges();
    tree.RebuildIfLoose();
}

void ColliderSet::SyncChanges() {
    // Each set's sync clears the shared moved list, so it is complete for this set only if no
    // other set lives and none came or went since the last sync. Otherwise every slot is compared.
    if (liveSets == 1 && setsSeen == setsChanged)
        SyncMoved();
    else
        SyncEverything();
    Transform::ClearMoved();
    for (int index : recent) proxies[index].recent = false;
    recent.clear();
    // After the refreshes, since Refresh sets the flag when a chain has new parents.
    if (attachmentsStale) RecomputeAttachments();
    syncedRevision = Transform::Revision();
    setsSeen = setsChanged;
}

void ColliderSet::SyncMoved() {
    for (Transform* top : Transform::Moved())
        if (top) CollectMoved(*top);
    // Collected first, refreshed after: a collider below two moved transforms is found twice but
    // listed once, thanks to its `moved` flag.
    for (int index : movedProxies) {
        proxies[index].moved = false;
        RefreshIfMoved(index);
    }
    movedProxies.clear();
    // A slot already refreshed above now matches its record and is skipped.
    for (int index : recent) RefreshIfMoved(index);
}

void ColliderSet::SyncEverything() {
    constexpr int kAhead = 8;  // transforms lie all over the heap: fetch them early
    for (int index = 0; index < Capacity(); ++index) {
        if (index + kAhead < Capacity()) __builtin_prefetch(watches[index + kAhead].transform);
        RefreshIfMoved(index);
    }
}

template <class Visit>
void ColliderSet::ForEachProxyOn(const Transform& t, Visit&& visit) const {
    for (const auto& component : t.gameObject().Components()) {
        const auto* collider = ComponentCast<Collider>(component.get());
        if (!collider || collider->proxy < 0 || collider->proxy >= Capacity()) continue;
        // A slot number may belong to another set, so the slot must point back at this very
        // collider.
        if (proxies[collider->proxy].collider == collider) visit(collider->proxy);
    }
}

// Run before the new collider's own slot is set, so it finds only the others.
void ColliderSet::NoteTransformOf(int index) {
    const Transform& t = *watches[index].transform;
    bool alone = true;
    ForEachProxyOn(t, [&](int other) {
        alone = false;
        // Not restored when the other collider leaves; the survivor then merely takes the slower
        // component scan in CollectMoved.
        watches[other].alone = false;
    });
    watches[index].alone = alone;
    if (alone) t.SetWatchTag(index);
}

void ColliderSet::MarkMoved(int index) {
    Proxy& proxy = proxies[index];
    if (proxy.moved) return;
    proxy.moved = true;
    movedProxies.push_back(index);
    // Fetched now, while the rest of the move is found: the refresh reads them next.
    __builtin_prefetch(proxy.collider);
    __builtin_prefetch(links.data() + watches[index].linkStart);
}

void ColliderSet::CollectMoved(Transform& top) {
    walk.assign(1, &top);
    while (!walk.empty()) {
        Transform* t = walk.back();
        walk.pop_back();
        // The tag saves reading the object's components, which lie all over the heap.
        const int tag = t->WatchTag();
        // A tag can outlive its slot's use, so it counts only if the slot still watches this
        // transform and no second collider shares it.
        if (tag >= 0 && tag < Capacity() && watches[tag].transform == t && watches[tag].alone)
            MarkMoved(tag);
        else
            ForEachProxyOn(*t, [&](int index) { MarkMoved(index); });
        // A transform no chain passes through has no registered collider below it (one
        // re-parented there since is listed itself).
        for (Transform* child : t->BuiltChildren())
            if (child->Watched()) walk.push_back(child);
    }
}

void ColliderSet::RefreshIfMoved(int index) {
    // Freed slots have no transform and drop out here.
    if (watches[index].transform && (watches[index].reshaped || !ChainUnchanged(index)))
        Refresh(index);
}

void ColliderSet::SyncRecent() {
    // The recent list and syncedRevision are left alone, so the next Sync still does its full
    // work.
    for (int index : recent) RefreshIfMoved(index);
    if (attachmentsStale) RecomputeAttachments();
    tree.RebuildIfLoose();
}

void ColliderSet::Refresh(int index) {
    Proxy& proxy = proxies[index];
    if (RecordChain(index)) attachmentsStale = true;  // re-parented: the body may differ
    watches[index].reshaped = false;
    const Aabb before = proxy.box;
    // WorldShape from the watched transform, which is the collider's own, without reading
    // the collider's object.
    const Transform& t = *watches[index].transform;
    proxy.shape = proxy.collider->ShapeFor(t.position(), t.rotation(), t.lossyScale());
    proxy.box = proxy.shape.Bounds();
    // The displacement is the shift of the box's center: from 0..2 to 1..3 on an axis it is (1 + 3
    // - 0 - 2) * 0.5 = 1.
    tree.Move(proxy.leaf, proxy.box, (proxy.box.lo + proxy.box.hi - before.lo - before.hi) * 0.5f);
    // Covers both the place left and the place entered, as a ray's result may change at either.
    LogChange(Aabb::Union(before, proxy.box));
    Touch(index);
}

void ColliderSet::LogChange(const Aabb& box) {
    // Log positions count from the set's start: entry i has number droppedChanges + i. With a
    // limit of 100, the 101st change drops the first 100 and is itself number 100.
    if (changes.size() == kChangeLogLimit) {
        droppedChanges += changes.size();
        changes.clear();
    }
    changes.push_back(box);
}

bool ColliderSet::ChangedOnRay(uint64_t since, const RaySlabs& ray, float reach) const {
    // Entries after `since` were dropped, so a change on the ray cannot be ruled out.
    if (since < droppedChanges) return true;
    for (size_t i = since - droppedChanges; i < changes.size(); ++i) {
        // A far shape's hit can lie a little outside its box (a sphere's quadratic loses
        // digits with distance, about 2.4e-4 of it when grazing): the slack grows with the
        // distance from the ray's origin, several times over that.
        const Aabb& box = changes[i];
        float farthest = 0;
        for (int axis = 0; axis < 3; ++axis)
            farthest = std::max({farthest, std::fabs(box.lo[axis] - ray.origin[axis]),
                                 std::fabs(box.hi[axis] - ray.origin[axis])});
        // A box reaching 100 units from the origin on some axis gets a slack of 0.21, added to the
        // ray's reach as well.
        const float slack = 0.01f + farthest * 2e-3f;
        float entry = 0;
        if (ray.Enter(box.Grown(slack), reach + slack, entry)) return true;
    }
    return false;
}

void ColliderSet::ClearTouched() {
    for (int index : touched) proxies[index].touched = false;
    touched.clear();
}

void ColliderSet::Touch(int index) {
    if (proxies[index].touched) return;
    proxies[index].touched = true;
    touched.push_back(index);
}

void ColliderSet::MarkRecent(int index) {
    if (proxies[index].recent) return;
    proxies[index].recent = true;
    recent.push_back(index);
}

bool ColliderSet::ChainUnchanged(int index) const {
    const Watch& watch = watches[index];
    const Transform* t = watch.transform;
    const ChainLink* link = links.data() + watch.linkStart;
    for (int i = 0; i < watch.linkCount; ++i, ++link, t = t->parent()) {
        // A chain that became shorter gives a null t, which differs from the recorded link before
        // t is read; one that became longer leaves t non-null after the loop.
        if (t != link->transform || !Same(t->localPosition(), link->localPosition) ||
            !Same(t->localRotation(), link->localRotation) ||
            !Same(t->localScale(), link->localScale))
            return false;
    }
    return t == nullptr;
}

bool ColliderSet::RecordChain(int index) {
    Watch& watch = watches[index];
    int depth = 0;
    for (const Transform* t = watch.transform; t; t = t->parent()) ++depth;
    bool structureChanged = depth != watch.linkCount;
    // A run of links cannot grow in place: going from depth 2 to 3 abandons two links and appends
    // three. At equal depth the run is reused, and the pointer comparison below finds new parents.
    if (structureChanged) {
        deadLinks += static_cast<size_t>(watch.linkCount);
        watch.linkStart = static_cast<int>(links.size());
        watch.linkCount = depth;
        links.resize(links.size() + static_cast<size_t>(depth));
    }
    // Taken after the resize, which may move the pool.
    ChainLink* link = links.data() + watch.linkStart;
    for (const Transform* t = watch.transform; t; t = t->parent(), ++link) {
        structureChanged = structureChanged || link->transform != t;
        *link = {t, t->localPosition(), t->localRotation(), t->localScale()};
        // Marks the whole chain, so that CollectMoved descends through it to this collider.
        t->Watch();
    }
    // Last, because compaction moves the runs and would leave `link` dangling. 65 dead links out
    // of 129 trigger it, 65 out of 130 do not.
    if (deadLinks > 64 && deadLinks * 2 > links.size()) CompactLinks();
    return structureChanged;
}

void ColliderSet::CompactLinks() {
    std::vector<ChainLink> kept;
    kept.reserve(links.size() - deadLinks);
    for (Watch& watch : watches) {
        if (!watch.transform) continue;
        const int start = static_cast<int>(kept.size());
        kept.insert(kept.end(), links.begin() + watch.linkStart,
                    links.begin() + watch.linkStart + watch.linkCount);
        watch.linkStart = start;
    }
    links = std::move(kept);
    deadLinks = 0;
}

Rigidbody* ColliderSet::LookUpBody(const Proxy& proxy) const {
    Rigidbody* body = proxy.collider->attachedRigidbody().Get();
    // An unregistered body counts as none; the search does not go on to one higher up.
    return body && body->registered ? body : nullptr;
}

void ColliderSet::Attach(int index, Rigidbody* body) {
    Proxy& proxy = proxies[index];
    if (proxy.body == body) return;
    // Both directions change together: proxy.body names a body exactly when that body's list holds
    // the slot, which DetachBody relies on.
    if (proxy.body) std::erase(proxy.body->proxies, index);
    proxy.body = body;
    if (body) body->proxies.push_back(index);
}

void ColliderSet::RecomputeAttachments() {
    attachmentsStale = false;
    for (int index = 0; index < Capacity(); ++index) {
        if (!proxies[index].collider) continue;
        Rigidbody* body = LookUpBody(proxies[index]);
        if (body != proxies[index].body) {
            Attach(index, body);
            Touch(index);  // a new body means new pairs to look at
        }
    }
}
