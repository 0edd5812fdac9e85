#include "platform/physics/AabbTree.h"

#include <algorithm>
#include <cstring>

namespace {
// Trees this small are walked quickly however they were built.
constexpr int kSmallTree = 32;
constexpr int kSplitBins = 12;

// Stands in for 1/0 so that 0 * inverse stays 0 instead of NaN.
constexpr float kHugeInverse = 1e30f;

float SafeInverse(float d) {
    if (d > 1e-30f) return 1.0f / d;
    if (d < -1e-30f) return 1.0f / d;
    return d < 0 ? -kHugeInverse : kHugeInverse;
}
}  // namespace

RaySlabs::RaySlabs(Vector3 origin, Vector3 direction)
    : origin(origin),
      inverse(SafeInverse(direction.x), SafeInverse(direction.y), SafeInverse(direction.z)) {}

bool RaySlabs::Enter(const Aabb& box, float maxDistance, float& entry) const {
    float near = 0, far = maxDistance;
    for (int axis = 0; axis < 3; ++axis) {
        const float t1 = (box.lo[axis] - origin[axis]) * inverse[axis];
        const float t2 = (box.hi[axis] - origin[axis]) * inverse[axis];
        near = std::max(near, std::min(t1, t2));
        far = std::min(far, std::max(t1, t2));
    }
    entry = near;
    return near <= far;
}

int AabbTree::Allocate() {
    if (freeList == kNull) {
        nodes.emplace_back();
        quads.emplace_back();
        return static_cast<int>(nodes.size()) - 1;
    }
    const int node = freeList;
    freeList = nodes[node].parent;
    nodes[node] = Node{};
    return node;
}

void AabbTree::Free(int node) {
    nodes[node] = Node{};
    nodes[node].height = -1;
    nodes[node].parent = freeList;
    freeList = node;
}

int AabbTree::Insert(const Aabb& box, int item) {
    const int leaf = Allocate();
    nodes[leaf].box = box.Grown(kMargin);
    nodes[leaf].item = item;
    InsertLeaf(leaf);
    ++leafCount;
    return leaf;
}

void AabbTree::Remove(int leaf) {
    RemoveLeaf(leaf);
    Free(leaf);
    --leafCount;
}

bool AabbTree::Move(int leaf, const Aabb& box, Vector3 displacement) {
    const Aabb& grown = nodes[leaf].box;
    Aabb ahead = box.Grown(kMargin);
    for (int axis = 0; axis < 3; ++axis) {
        const float lead = 2 * displacement[axis];
        (lead < 0 ? ahead.lo[axis] : ahead.hi[axis]) += lead;
    }
    // A leaf whose grown box became much larger than needed is refitted too, so stale
    // space does not pile up.
    if (grown.Contains(box) && ahead.Grown(4 * kMargin).Contains(grown)) return false;
    RemoveLeaf(leaf);
    nodes[leaf].box = ahead;
    InsertLeaf(leaf);
    return true;
}

void AabbTree::InsertLeaf(int leaf) {
    ++insertsSinceBuild;
    if (root == kNull) {
        root = leaf;
        nodes[leaf].parent = kNull;
        return;
    }
    // Walk down to the sibling that makes the tree's total box area grow least.
    const Aabb box = nodes[leaf].box;
    int index = root;
    while (!nodes[index].IsLeaf()) {
        const Node& node = nodes[index];
        const float area = node.box.HalfPerimeter();
        const float combined = Aabb::Union(node.box, box).HalfPerimeter();
        const float here = 2 * combined;
        const float inherited = 2 * (combined - area);
        auto descendCost = [&](int child) {
            const Node& c = nodes[child];
            const float grown = Aabb::Union(box, c.box).HalfPerimeter();
            return (c.IsLeaf() ? grown : grown - c.box.HalfPerimeter()) + inherited;
        };
        const float leftCost = descendCost(node.left);
        const float rightCost = descendCost(node.right);
        if (here < leftCost && here < rightCost) break;
        index = leftCost < rightCost ? node.left : node.right;
    }
    const int sibling = index;
    const int oldParent = nodes[sibling].parent;
    const int newParent = Allocate();
    nodes[newParent].parent = oldParent;
    nodes[newParent].box = Aabb::Union(box, nodes[sibling].box);
    nodes[newParent].height = nodes[sibling].height + 1;
    nodes[newParent].left = sibling;
    nodes[newParent].right = leaf;
    nodes[sibling].parent = newParent;
    nodes[leaf].parent = newParent;
    if (oldParent == kNull)
        root = newParent;
    else
        ReplaceChild(oldParent, sibling, newParent);
    Refit(newParent);
}

void AabbTree::RebuildIfLoose() {
    if (insertsSinceBuild >= std::max(leafCount, kSmallTree)) Rebuild();
}

void AabbTree::Rebuild() {
    insertsSinceBuild = 0;
    if (root == kNull || nodes[root].IsLeaf()) return;
    std::vector<int> leaves;
    std::vector<int> pending{root};
    while (!pending.empty()) {
        const int node = pending.back();
        pending.pop_back();
        if (nodes[node].IsLeaf()) {
            leaves.push_back(node);
            continue;
        }
        pending.push_back(nodes[node].left);
        pending.push_back(nodes[node].right);
        Free(node);
    }
    root = Build(leaves.data(), leaves.data() + leaves.size());
    nodes[root].parent = kNull;
}

// Binned split: on each axis the leaves' centres fall into bins, and the cut between bins
// with the least (area x leaves) on both sides wins; centres all in one spot split in half.
int AabbTree::Build(int* first, int* last) {
    const long count = last - first;
    if (count == 1) return *first;
    auto centre = [&](int leaf, int axis) {
        return nodes[leaf].box.lo[axis] + nodes[leaf].box.hi[axis];
    };
    float bestCost = Mathf::Infinity, bestCut = 0;
    int bestAxis = -1;
    for (int axis = 0; axis < 3; ++axis) {
        float lo = Mathf::Infinity, hi = -Mathf::Infinity;
        for (const int* leaf = first; leaf != last; ++leaf) {
            lo = std::min(lo, centre(*leaf, axis));
            hi = std::max(hi, centre(*leaf, axis));
        }
        if (!(hi > lo)) continue;
        const float scale = kSplitBins / (hi - lo);
        auto bin = [&](int leaf) {
            return std::min(kSplitBins - 1, static_cast<int>((centre(leaf, axis) - lo) * scale));
        };
        Aabb boxes[kSplitBins];
        int counts[kSplitBins] = {};
        for (const int* leaf = first; leaf != last; ++leaf) {
            const int b = bin(*leaf);
            boxes[b] = counts[b]++ ? Aabb::Union(boxes[b], nodes[*leaf].box) : nodes[*leaf].box;
        }
        // Right-hand areas and counts for every cut, then a sweep from the left.
        float rightCost[kSplitBins] = {};
        Aabb right;
        int rightCount = 0;
        for (int b = kSplitBins - 1; b > 0; --b) {
            if (counts[b]) right = rightCount ? Aabb::Union(right, boxes[b]) : boxes[b];
            rightCount += counts[b];
            rightCost[b] = rightCount ? right.HalfPerimeter() * static_cast<float>(rightCount) : 0;
        }
        Aabb left;
        int leftCount = 0;
        for (int b = 0; b < kSplitBins - 1; ++b) {
            if (counts[b]) left = leftCount ? Aabb::Union(left, boxes[b]) : boxes[b];
            leftCount += counts[b];
            if (leftCount == 0 || leftCount == count) continue;
            const float cost =
                left.HalfPerimeter() * static_cast<float>(leftCount) + rightCost[b + 1];
            if (cost < bestCost) {
                bestCost = cost;
                bestAxis = axis;
                bestCut = lo + static_cast<float>(b + 1) / scale;
            }
        }
    }
    int* middle = first + count / 2;
    if (bestAxis >= 0) {
        middle =
            std::partition(first, last, [&](int leaf) { return centre(leaf, bestAxis) < bestCut; });
        if (middle == first || middle == last) middle = first + count / 2;
    }
    const int node = Allocate();
    const int left = Build(first, middle);
    const int right = Build(middle, last);
    nodes[node].left = left;
    nodes[node].right = right;
    nodes[left].parent = node;
    nodes[right].parent = node;
    Fit(node);
    return node;
}

void AabbTree::RemoveLeaf(int leaf) {
    if (leaf == root) {
        root = kNull;
        return;
    }
    const int parent = nodes[leaf].parent;
    const int grandParent = nodes[parent].parent;
    const int sibling = nodes[parent].left == leaf ? nodes[parent].right : nodes[parent].left;
    nodes[sibling].parent = grandParent;
    if (grandParent == kNull) {
        root = sibling;
    } else {
        ReplaceChild(grandParent, parent, sibling);
    }
    Free(parent);
    if (grandParent != kNull) Refit(grandParent);
}

void AabbTree::Refit(int node) {
    while (node != kNull) {
        node = Balance(node);
        Fit(node);
        node = nodes[node].parent;
    }
}

void AabbTree::Fit(int node) {
    Node& n = nodes[node];
    n.box = Aabb::Union(nodes[n.left].box, nodes[n.right].box);
    n.height = 1 + std::max(nodes[n.left].height, nodes[n.right].height);
    FillQuad(node);
}

// A node's quad holds its grandchildren's boxes, so it changes whenever a child or
// grandchild does; every such change refits the node afterwards.
void AabbTree::FillQuad(int node) {
    Quad& quad = quads[node];
    quad.count = 0;
    auto add = [&](int entry) {
        const Aabb& box = nodes[entry].box;
        for (int axis = 0; axis < 3; ++axis) {
            quad.lo[axis][quad.count] = box.lo[axis];
            quad.hi[axis][quad.count] = box.hi[axis];
        }
        quad.target[quad.count++] = nodes[entry].IsLeaf() ? ~nodes[entry].item : entry;
    };
    for (int child : {nodes[node].left, nodes[node].right}) {
        if (nodes[child].IsLeaf()) {
            add(child);
        } else {
            add(nodes[child].left);
            add(nodes[child].right);
        }
    }
}

namespace {
using Float4 = float __attribute__((vector_size(16)));
using Int4 = int __attribute__((vector_size(16)));

Float4 Load4(const float* values) {
    Float4 v;
    std::memcpy(&v, values, sizeof v);
    return v;
}

// Each lane's smaller or larger value (as the minps and maxps instructions do).
Float4 Min4(Float4 a, Float4 b) {
    return a < b ? a : b;
}
Float4 Max4(Float4 a, Float4 b) {
    return a > b ? a : b;
}

// The larger into `high`, the smaller into `low`.
void OrderPair(uint64_t& high, uint64_t& low) {
    const uint64_t a = high, b = low;
    high = a > b ? a : b;
    low = a > b ? b : a;
}
}  // namespace

AabbTree::Pending* AabbTree::RayStack() const {
    // Entries wait on the stack from at most two nodes per level (the node followed down
    // and the one tested beside it), four from each, and a push writes four more.
    const size_t needed = 8 * static_cast<size_t>(Height()) + 16;
    if (rayStack.size() < needed) rayStack.resize(needed);
    return rayStack.data();
}

AabbTree::Pending* AabbTree::PushEntered(const QuadRay& ray, int node, float maxDistance,
                                         Pending* top) const {
    const Quad& quad = quads[node];
    // Where the ray crosses the two planes of one axis, nearer first (named variables
    // rather than arrays, so that they stay in registers).
    auto slab = [&](int axis, Float4& near, Float4& far) {
        const float origin = ray.origin[axis], inverse = ray.inverse[axis];
        const Float4 a = (Load4(quad.lo[axis]) - origin) * inverse;
        const Float4 b = (Load4(quad.hi[axis]) - origin) * inverse;
        near = Min4(a, b);
        far = Max4(a, b);
    };
    Float4 nearX, farX, nearY, farY, nearZ, farZ;
    slab(0, nearX, farX);
    slab(1, nearY, farY);
    slab(2, nearZ, farZ);
    // Reduced pairwise rather than in a chain, to shorten the wait. Max4 keeps the +0
    // start over a -0 near, so the entries' bits order as the floats do.
    const Float4 enter = Max4(Max4(nearX, nearY), Max4(nearZ, Float4{}));
    const Float4 leave = Min4(Min4(farX, farY), Min4(farZ, Float4{} + maxDistance));
    const Int4 entered = (enter <= leave) & (Int4{0, 1, 2, 3} < quad.count);
    // Kept in registers: through an array the compiler would store them in pieces and
    // load them whole, which stalls.
    auto key = [&](int lane) {
        const float entry = enter[lane];  // clang takes no address of a vector's lane
        uint32_t entryBits;
        std::memcpy(&entryBits, &entry, sizeof entryBits);
        const uint64_t packed =
            uint64_t{entryBits} << 32 | static_cast<uint32_t>(quad.target[lane]);
        return packed & static_cast<uint64_t>(int64_t{entered[lane]});  // all ones or none
    };
    uint64_t k0 = key(0), k1 = key(1), k2 = key(2), k3 = key(3);
    // Farthest first; the missed lanes (0) sink below the kept ones, past the new top.
    OrderPair(k0, k1);
    OrderPair(k2, k3);
    OrderPair(k0, k2);
    OrderPair(k1, k3);
    OrderPair(k1, k2);
    top[0].key = k0;
    top[1].key = k1;
    top[2].key = k2;
    top[3].key = k3;
    const int count = -(entered[0] + entered[1] + entered[2] + entered[3]);
    return top + count;
}

void AabbTree::ReplaceChild(int parent, int oldChild, int newChild) {
    if (nodes[parent].left == oldChild)
        nodes[parent].left = newChild;
    else
        nodes[parent].right = newChild;
}

// Swaps a child with a grandchild on the other side when that shrinks the box between
// them. Rotating by area rather than by height keeps one huge leaf (the ground) near the
// root, where it belongs, instead of folding it into every subtree.
int AabbTree::Balance(int node) {
    const Node& n = nodes[node];
    if (n.IsLeaf() || n.height < 2) return node;
    float bestGain = 0;
    int lifted = kNull, lowered = kNull;
    auto consider = [&](int child, int otherChild) {
        const Node& c = nodes[child];
        if (c.IsLeaf()) return;
        const float area = c.box.HalfPerimeter();
        // Swapping otherChild with c's left keeps c's right, and the other way round.
        for (auto [grandChild, kept] : {std::pair{c.left, c.right}, std::pair{c.right, c.left}}) {
            const float gain =
                area - Aabb::Union(nodes[otherChild].box, nodes[kept].box).HalfPerimeter();
            if (gain > bestGain) {
                bestGain = gain;
                lifted = grandChild;
                lowered = otherChild;
            }
        }
    };
    consider(n.right, n.left);
    consider(n.left, n.right);
    if (lifted != kNull) Swap(node, lifted, lowered);
    return node;
}

// `lifted` (a grandchild) takes the place of `lowered` (a child of `node`) and back.
void AabbTree::Swap(int node, int lifted, int lowered) {
    const int middle = nodes[lifted].parent;
    ReplaceChild(node, lowered, lifted);
    ReplaceChild(middle, lifted, lowered);
    nodes[lifted].parent = node;
    nodes[lowered].parent = middle;
    Fit(middle);
    Fit(node);
}
