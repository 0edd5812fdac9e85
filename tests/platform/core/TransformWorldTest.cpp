/*
 * Checks that the world pose a transform reports matches one worked out afresh from the local
 * poses above it. Each case builds a new chain, reads the leaf so that its poses are kept, makes
 * one kind of change, then collects the local poses from the leaf upward and compares. A kept pose
 * that missed a change anywhere in the chain shows up as a difference.
 */
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "EngineFixture.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"

namespace {

struct Pose {
    Vector3 position;
    Quaternion rotation;
    Vector3 scale{1, 1, 1};
};

// A root, a middle and a leaf, each offset, turned and scaled, plus an object beside them.
struct Chain {
    // Nothing here destroys the objects, so names repeat from case to case. The cases therefore
    // work through these references and not by looking up names.
    Transform& root = GameObject::Create("Root")->transform();
    Transform& middle = GameObject::Create("Middle")->transform();
    Transform& leaf = GameObject::Create("Leaf")->transform();
    Transform& beside = GameObject::Create("Beside")->transform();

    Chain() {
        // Parents are set before the local poses, so Place has the last word on every local value.
        middle.SetParent(&root, false);
        leaf.SetParent(&middle, false);
        Place(root, {{1, 2, 3}, Quaternion::Euler(0, 30, 0), {2, 2, 2}});
        Place(middle, {{0, 1, 4}, Quaternion::Euler(10, 0, 0), {1, 3, 1}});
        Place(leaf, {{5, 0, 0}, Quaternion::Euler(0, 0, 45), {1, 1, 1}});
    }
    static void Place(Transform& t, const Pose& pose) {
        t.SetLocalPosition(pose.position);
        t.SetLocalRotation(pose.rotation);
        t.SetLocalScale(pose.scale);
    }
    static Pose LocalOf(const Transform& t) {
        return {t.localPosition(), t.localRotation(), t.localScale()};
    }
};

// The world pose a chain of local poses makes, top first, worked out afresh.
Pose FromLocals(const std::vector<Pose>& chain) {
    Pose world{{}, Quaternion::identity(), {1, 1, 1}};
    for (const Pose& local : chain) {
        // Position comes first because it needs the rotation and scale of the levels above, before
        // this level's own are multiplied in. The middle's offset (0, 1, 4) is scaled by the
        // root's 2 to (0, 2, 8), turned by the root's rotation and added to (1, 2, 3).
        world.position =
            world.position + world.rotation * Vector3::Scale(world.scale, local.position);
        world.rotation = world.rotation * local.rotation;
        // Scales multiply per component and ignore rotation: the untouched chain gives the leaf
        // (2, 6, 2).
        world.scale = Vector3::Scale(world.scale, local.scale);
    }
    return world;
}

void ExpectSame(const Vector3& actual, const Vector3& expected) {
    EXPECT_FLOAT_EQ(actual.x, expected.x);
    EXPECT_FLOAT_EQ(actual.y, expected.y);
    EXPECT_FLOAT_EQ(actual.z, expected.z);
}

class TransformWorldTest : public EngineFixture {};

}  // namespace

// World poses are kept between reads; whatever was read before and whatever changes in
// between (above, twice, beside, the parent itself), the next read gives the pose the
// chain's local poses make now.
TEST_F(TransformWorldTest, AReadAfterAnyChangeGivesThePoseOfTheChainAsItIsNow) {
    struct Case {
        const char* name;
        std::function<void(Chain&)> change;
    };
    const Case cases[] = {
        {"the root moves",
         [](Chain& c) {
             c.root.SetLocalPosition({-4, 0, 9});
         }},
        {"the root turns after the middle alone was read",
         [](Chain& c) {
             (void)c.middle.position();
             c.root.SetLocalRotation(Quaternion::Euler(0, -70, 5));
         }},
        {"the middle moves twice, the root then",
         [](Chain& c) {
             // The later changes land on poses that no read has refreshed since the first one.
             c.middle.SetLocalPosition({1, 1, 1});
             c.middle.SetLocalScale({2, 1, 1});
             c.root.SetLocalPosition({0, -3, 0});
         }},
        {"the root moves, the middle is read, the root moves again",
         [](Chain& c) {
             c.root.SetLocalPosition({7, 0, 0});
             (void)c.middle.rotation();
             c.root.SetLocalScale({1, 0.5f, 1});
         }},
        {"the middle is put under the object beside, which then moves",
         [](Chain& c) {
             c.middle.SetParent(&c.beside, false);
             // The leaf must now follow its new top object, two levels up.
             c.beside.SetLocalPosition({0, 0, -6});
         }},
        {"the middle is taken out of the hierarchy",
         [](Chain& c) { c.middle.SetParent(nullptr, false); }},
        {"the leaf is set by its world position",
         [](Chain& c) {
             // The setter takes a world position, while the expected pose is rebuilt from the
             // local position it leaves behind, so the two must agree.
             c.leaf.SetPosition({3, 3, 3});
         }},
        {"only the object beside moves",
         [](Chain& c) {
             c.beside.SetLocalPosition({9, 9, 9});
         }},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        Chain chain;
        (void)chain.leaf.position();  // every pose of the chain read and kept
        test.change(chain);
        std::vector<Pose> locals;
        // Inserting at the front gives the top-first order FromLocals needs. Following the current
        // parents makes the list fit the changed hierarchy: two poses once the middle has no
        // parent, otherwise three.
        for (const Transform* t = &chain.leaf; t; t = t->parent())
            locals.insert(locals.begin(), Chain::LocalOf(*t));
        const Pose expected = FromLocals(locals);
        ExpectSame(chain.leaf.position(), expected.position);
        ExpectSame(chain.leaf.lossyScale(), expected.scale);
        const Quaternion rotation = chain.leaf.rotation();
        // Equal unit quaternions have a dot product of 1. The tolerance allows a turn of about
        // 0.16 degrees, and a quaternion with all signs flipped, though the same rotation, would
        // give -1 and fail.
        EXPECT_NEAR(Quaternion::Dot(rotation, expected.rotation), 1.0f, 1e-6f);
    }
}
