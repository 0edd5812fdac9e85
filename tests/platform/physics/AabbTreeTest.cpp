// The tree's ray walk (four boxes at a time, two levels per step) must find exactly what
// a test of every leaf finds, through inserts, moves and removals.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <random>
#include <set>

#include "platform/physics/AabbTree.h"

namespace {

struct TreeScene {
    const char* name;
    int leaves;
    bool clustered;  // a ground, long walls and small boxes in heaps; else a uniform cube
};

class AabbTreeRayTest : public testing::TestWithParam<TreeScene> {
protected:
    std::mt19937 rng{77};
    AabbTree tree;
    std::map<int, Aabb> tight;  // leaf -> the box last given to the tree
    float extent = 60;

    float Uniform(float lo, float hi) { return std::uniform_real_distribution<float>(lo, hi)(rng); }
    Vector3 Point(float e) { return {Uniform(-e, e), Uniform(-e, e), Uniform(-e, e)}; }

    Aabb RandomBox(int i) {
        if (!GetParam().clustered) {
            const Vector3 c = Point(extent),
                          h(Uniform(0.2f, 2), Uniform(0.2f, 2), Uniform(0.2f, 2));
            return {c - h, c + h};
        }
        if (i == 0) return {{-extent, -1, -extent}, {extent, 0, extent}};
        if (i < 10) {
            const Vector3 c(Uniform(-extent, extent), 2, Uniform(-extent, extent));
            const Vector3 h = i % 2 ? Vector3(20, 2, 0.25f) : Vector3(0.25f, 2, 20);
            return {c - h, c + h};
        }
        const Vector3 heap(static_cast<float>((i / 50) % 7) * 15 - 45, 0,
                           static_cast<float>((i / 350) % 7) * 15 - 45);
        const Vector3 c = heap + Vector3(Uniform(-4, 4), Uniform(0.5f, 3), Uniform(-4, 4));
        const float h = Uniform(0.25f, 0.75f);
        return {c - Vector3(h, h, h), c + Vector3(h, h, h)};
    }

    void Add(int i) {
        const Aabb box = RandomBox(i);
        tight[tree.Insert(box, i)] = box;
    }

    // Every leaf the ray enters before maxDistance, by testing each grown box.
    std::set<int> EveryEntered(const RaySlabs& ray, float maxDistance) const {
        std::set<int> items;
        for (const auto& [leaf, box] : tight) {
            float entry = 0;
            if (ray.Enter(tree.GrownBox(leaf), maxDistance, entry)) items.insert(tree.Item(leaf));
        }
        return items;
    }

    // Rays that keep their length must visit exactly the leaves they enter, once each;
    // rays shortened to the nearest tight box must end where a scan of every box ends.
    void CompareRays(int count) {
        std::map<int, Aabb> byItem;
        for (const auto& [leaf, box] : tight) byItem[tree.Item(leaf)] = box;
        for (int i = 0; i < count; ++i) {
            const Vector3 origin = Point(extent * 1.2f);
            Vector3 direction = Point(1);
            if (GetParam().clustered) direction.y *= 0.1f;
            if (direction.sqrMagnitude() < 1e-6f) direction = {1, 0, 0};
            const RaySlabs ray(origin, direction.normalized());
            const float maxDistance = i % 3 == 0 ? 1e30f : Uniform(5, 150);

            std::multiset<int> visited;
            tree.Ray(ray, maxDistance, [&](int item, float limit) {
                visited.insert(item);
                return limit;
            });
            const std::set<int> expected = EveryEntered(ray, maxDistance);
            EXPECT_EQ(visited, std::multiset<int>(expected.begin(), expected.end())) << "ray " << i;

            float nearest = maxDistance;
            for (const auto& [item, box] : byItem) {
                float entry = 0;
                if (ray.Enter(box, nearest, entry)) nearest = entry;
            }
            float found = maxDistance;
            tree.Ray(ray, maxDistance, [&](int item, float limit) {
                float entry = 0;
                if (ray.Enter(byItem[item], limit, entry)) found = limit = entry;
                return limit;
            });
            EXPECT_EQ(found, nearest) << "ray " << i;
        }
    }
};

// As inserted one by one, then split anew as a whole.
TEST_P(AabbTreeRayTest, RaysFindWhatATestOfEveryLeafFinds) {
    for (int i = 0; i < GetParam().leaves; ++i) Add(i);
    CompareRays(300);
    tree.RebuildIfLoose();
    CompareRays(300);
}

TEST_P(AabbTreeRayTest, MovedRemovedAndAddedLeavesStayExact) {
    const int n = GetParam().leaves;
    for (int i = 0; i < n; ++i) Add(i);
    CompareRays(20);
    for (int round = 0; round < 20; ++round) {
        std::vector<int> leaves;
        for (const auto& entry : tight) leaves.push_back(entry.first);
        std::shuffle(leaves.begin(), leaves.end(), rng);
        // Small nudges (kept in the grown box), long moves (re-inserted) and removals.
        for (size_t k = 0; k < leaves.size() && k < 12; ++k) {
            const int leaf = leaves[k];
            Aabb& box = tight[leaf];
            const Vector3 step = k % 3 == 0 ? Point(0.05f) : Point(extent / 2);
            if (k % 4 == 3) {
                tree.Remove(leaf);
                tight.erase(leaf);
                continue;
            }
            box = {box.lo + step, box.hi + step};
            tree.Move(leaf, box, step);
        }
        for (int k = 0; k < 3; ++k) Add(n + round * 3 + k);
        CompareRays(10);
        tree.RebuildIfLoose();  // as before a query; rebuilds once enough was re-inserted
        CompareRays(10);
    }
}

INSTANTIATE_TEST_SUITE_P(Scenes, AabbTreeRayTest,
                         testing::Values(TreeScene{"one", 1, false}, TreeScene{"two", 2, false},
                                         TreeScene{"five", 5, false},
                                         TreeScene{"uniform", 700, false},
                                         TreeScene{"clustered", 700, true}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
