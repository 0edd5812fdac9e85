#pragma once
// AabbTree: the broad phase. A balanced binary tree of boxes over the colliders, with
// each leaf's box grown by a margin so that small moves refit nothing; a leaf is
// re-inserted only when its tight box leaves its grown one. Queries visit the leaves
// whose grown boxes meet a box or a ray; ray visits come nearest box first and may
// shorten the ray as they go. For rays every inner node also keeps the boxes of its
// grandchildren (or of a child that is a leaf) side by side, so a ray tests up to four
// boxes at once and steps down two levels at a time; the copy is refreshed wherever the
// tree refits, so it costs nothing extra per query. Leaves inserted one by one make a
// looser tree than a split of the whole set by surface area, so once as many leaves were
// (re-)inserted since the last build as the tree holds, RebuildIfLoose builds the inner
// nodes anew (amortised, a few node visits per insert; leaf ids stay). Its owner calls it
// before queries rather than the tree after each insert, so that a scene loaded collider
// by collider is split once, as a whole, before its first ray.
#include <cstdint>
#include <cstring>
#include <vector>

#include "platform/math/Vector3.h"

struct Aabb {
    Vector3 lo, hi;

    bool Overlaps(const Aabb& o) const {
        return lo.x <= o.hi.x && hi.x >= o.lo.x && lo.y <= o.hi.y && hi.y >= o.lo.y &&
               lo.z <= o.hi.z && hi.z >= o.lo.z;
    }
    bool Contains(const Aabb& o) const {
        return lo.x <= o.lo.x && lo.y <= o.lo.y && lo.z <= o.lo.z && hi.x >= o.hi.x &&
               hi.y >= o.hi.y && hi.z >= o.hi.z;
    }
    float HalfPerimeter() const {
        const Vector3 d = hi - lo;
        return d.x * d.y + d.y * d.z + d.z * d.x;
    }
    Aabb Grown(float margin) const {
        return {lo - Vector3(margin, margin, margin), hi + Vector3(margin, margin, margin)};
    }
    static Aabb Union(const Aabb& a, const Aabb& b) {
        return {Vector3::Min(a.lo, b.lo), Vector3::Max(a.hi, b.hi)};
    }
};

// A ray prepared for repeated box tests.
struct RaySlabs {
    Vector3 origin;
    Vector3 inverse;  // 1 / direction, a huge finite value for zero components

    RaySlabs(Vector3 origin, Vector3 direction);
    // Where the ray enters the box (0 when it starts inside); false when it misses the box
    // within [0, maxDistance].
    bool Enter(const Aabb& box, float maxDistance, float& entry) const;
};

class AabbTree {
public:
    static constexpr int kNull = -1;
    static constexpr float kMargin = 0.1f;

    // Adds a leaf holding `item` (zero or more); returns the leaf id.
    int Insert(const Aabb& box, int item);
    void Remove(int leaf);
    // Follows a leaf's new tight box, which moved by `displacement` since the last call;
    // true when the leaf had to be re-inserted. A moving leaf's box is grown ahead along
    // its motion so that it is re-inserted only every few steps.
    bool Move(int leaf, const Aabb& box, Vector3 displacement);
    int Item(int leaf) const { return nodes[leaf].item; }
    const Aabb& GrownBox(int leaf) const { return nodes[leaf].box; }
    int Height() const { return root == kNull ? 0 : nodes[root].height; }
    // Builds the inner nodes anew when the tree took as many inserts as it holds leaves
    // since the last build. Not during a query.
    void RebuildIfLoose();

    // Calls visit(item) for every leaf whose grown box overlaps `box`.
    template <class Visit>
    void Query(const Aabb& box, Visit&& visit) const;
    // Calls visit(item, maxDistance) for every leaf whose grown box the ray enters before
    // maxDistance, nearest first; visit returns the (possibly shorter) maxDistance to keep.
    template <class Visit>
    void Ray(const RaySlabs& ray, float maxDistance, Visit&& visit) const;

private:
    struct Node {
        Aabb box;
        int parent = kNull;
        int left = kNull;  // kNull for a leaf
        int right = kNull;
        int height = 0;
        int item = -1;
        bool IsLeaf() const { return left == kNull; }
    };
    // A node still to visit: an inner node's id, or ~item for a leaf, with the distance
    // at which the ray enters its box. Packed as one number, the entry (never below +0,
    // so its bits order as the floats do) above the target, so that four of them sort
    // with plain integer minimum and maximum, without branches.
    struct Pending {
        uint64_t key;
        int Target() const { return static_cast<int>(static_cast<uint32_t>(key)); }
        float Entry() const;
    };
    // Up to four descendants of an inner node, boxes as structure of arrays; each is
    // named as in Pending, so a ray's walk reads nothing but quads.
    struct Quad {
        float lo[3][4];
        float hi[3][4];
        int target[4];
        int count;
    };
    // The ray's slab terms as plain floats, for the four-wide tests.
    struct QuadRay {
        float origin[3];
        float inverse[3];
    };

    int Allocate();
    void Free(int node);
    void InsertLeaf(int leaf);
    // Builds the inner nodes anew over the current leaves.
    void Rebuild();
    // Splits leaves [first, last) by surface area; returns the subtree's root.
    int Build(int* first, int* last);
    void RemoveLeaf(int leaf);
    // Walks from `node` to the root, rebalancing and refitting.
    void Refit(int node);
    int Balance(int node);
    void Swap(int node, int lifted, int lowered);
    void Fit(int node);
    void FillQuad(int node);
    // Pushes the entries of `node`'s quad that the ray enters before maxDistance onto the
    // stack at `top`, the nearest on top; returns the new top. Writes four entries
    // whatever it keeps, so the stack needs room for four more.
    Pending* PushEntered(const QuadRay& ray, int node, float maxDistance, Pending* top) const;
    // The ray walk's stack, with room for the deepest walk the tree allows.
    Pending* RayStack() const;
    void ReplaceChild(int parent, int oldChild, int newChild);

    std::vector<Node> nodes;
    std::vector<Quad> quads;  // by node; meaningful for inner nodes only
    int root = kNull;
    int freeList = kNull;
    int leafCount = 0;
    int insertsSinceBuild = 0;
    mutable std::vector<int> queryStack;  // queries never re-enter the tree
    mutable std::vector<Pending> rayStack;
};

template <class Visit>
void AabbTree::Query(const Aabb& box, Visit&& visit) const {
    if (root == kNull) return;
    queryStack.clear();
    queryStack.push_back(root);
    while (!queryStack.empty()) {
        const Node& node = nodes[queryStack.back()];
        queryStack.pop_back();
        if (!node.box.Overlaps(box)) continue;
        if (node.IsLeaf()) {
            visit(node.item);
        } else {
            queryStack.push_back(node.left);
            queryStack.push_back(node.right);
        }
    }
}

inline float AabbTree::Pending::Entry() const {
    const auto bits = static_cast<uint32_t>(key >> 32);
    float entry;
    std::memcpy(&entry, &bits, sizeof entry);
    return entry;
}

template <class Visit>
void AabbTree::Ray(const RaySlabs& ray, float maxDistance, Visit&& visit) const {
    if (root == kNull) return;
    if (nodes[root].IsLeaf()) {
        float entry = 0;
        if (ray.Enter(nodes[root].box, maxDistance, entry)) visit(nodes[root].item, maxDistance);
        return;
    }
    // No test of the root's own box: its quad's boxes lie inside it.
    const QuadRay lanes{{ray.origin.x, ray.origin.y, ray.origin.z},
                        {ray.inverse.x, ray.inverse.y, ray.inverse.z}};
    Pending* const bottom = RayStack();
    Pending* top = bottom;
    int node = root;
    for (;;) {
        // The next pending inner node is tested along with this one: the two tests do not
        // wait on each other, so they run side by side. Its entries go below this node's,
        // which is the nearer.
        if (top != bottom && top[-1].Target() >= 0 && top[-1].Entry() <= maxDistance) {
            --top;
            top = PushEntered(lanes, top->Target(), maxDistance, top);
        }
        top = PushEntered(lanes, node, maxDistance, top);
        // Down into the nearest inner node still in reach, visiting leaves on the way.
        for (;;) {
            if (top == bottom) return;
            const Pending next = *--top;
            if (next.Entry() > maxDistance) continue;  // a nearer hit was found meanwhile
            node = next.Target();
            if (node >= 0) break;
            maxDistance = visit(~node, maxDistance);
        }
    }
}
