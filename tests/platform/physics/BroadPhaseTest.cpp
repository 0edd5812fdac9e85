// The tree must never change an answer: every query matches a scan of every collider.
#include <gtest/gtest.h>

#include <random>

#include "EngineFixture.h"
#include "PhysicsHelpers.h"
#include "platform/physics/Physics.h"

namespace {

// Builds a random world and answers each query twice, by Physics and by a plain loop. `all` holds
// the colliders that should answer, oldest first, `shapes` their world shapes under the same
// indices, and `groups` the parents some of them sit under. A test populates, changes things, then
// compares; a collider that no longer takes part must be taken out of `all` by the test itself.
class BroadPhaseTest : public EngineFixture {
protected:
    // The fixed seed repeats the same draws with the same standard library. Adding or dropping one
    // draw changes all later ones, and with them the hit counts the tests demand.
    std::mt19937 rng{20240611};

    float Uniform(float lo, float hi) { return std::uniform_real_distribution<float>(lo, hi)(rng); }
    int Pick(int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); }
    Vector3 Point(float extent) {
        return {Uniform(-extent, extent), Uniform(-extent, extent), Uniform(-extent, extent)};
    }
    // Three normal draws favor no direction, unlike a point from a cube, which favors the corners.
    // The result has any length, so callers that need distances must normalize it. Near-zero
    // vectors are drawn again, as they could not be normalized.
    Vector3 Direction() {
        std::normal_distribution<float> n;
        Vector3 d;
        while (d.sqrMagnitude() < 1e-6f) d = {n(rng), n(rng), n(rng)};
        return d;
    }
    Quaternion Turn() {
        return Quaternion::Euler(Uniform(0, 360), Uniform(0, 360), Uniform(0, 360));
    }

    // Random shapes, sizes, turns, scales, layers and trigger flags; some under moved,
    // turned and scaled parents.
    void Populate(int count) {
        for (int i = 0; i < 50; ++i) {
            GameObject* group = Placed("group", Point(80));
            group->transform().SetRotation(Turn());
            group->transform().SetLocalScale(
                {Uniform(0.5f, 2), Uniform(0.5f, 2), Uniform(0.5f, 2)});
            groups.push_back(&group->transform());
        }
        for (int i = 0; i < count; ++i) {
            // About one collider in ten gets a parent. The 49 is the last index of the 50 groups
            // made above, so both numbers must change together.
            Transform* parent = Pick(0, 9) == 0 ? groups[Pick(0, 49)] : nullptr;
            GameObject* object = GameObject::Create("c" + std::to_string(i), parent);
            object->transform().SetPosition(Point(100));
            object->transform().SetRotation(Turn());
            object->transform().SetLocalScale(
                {Uniform(0.5f, 2), Uniform(0.5f, 2), Uniform(0.5f, 2)});
            object->SetLayer(Pick(0, 9));
            Collider* collider = nullptr;
            switch (Pick(0, 3)) {
                case 0: {
                    auto* box = object->AddComponent<BoxCollider>();
                    box->SetSize({Uniform(0.5f, 5), Uniform(0.5f, 5), Uniform(0.5f, 5)});
                    collider = box;
                    break;
                }
                case 1: {
                    auto* sphere = object->AddComponent<SphereCollider>();
                    sphere->SetRadius(Uniform(0.25f, 2.5f));
                    collider = sphere;
                    break;
                }
                case 2: {
                    auto* capsule = object->AddComponent<CapsuleCollider>();
                    capsule->SetRadius(Uniform(0.2f, 1.5f));
                    // The height can come out below twice the radius, such as 0.5 with 1.5, so
                    // capsules with no straight middle are drawn as well.
                    capsule->SetHeight(Uniform(0.5f, 6));
                    capsule->SetDirection(Pick(0, 2));
                    collider = capsule;
                    break;
                }
                default: {
                    auto* mesh = object->AddComponent<MeshCollider>();
                    // The bounds get a center up to 1 off the object's origin on each axis, so
                    // turning or scaling the object also shifts the shape.
                    mesh->SetMeshBounds(
                        Bounds(Point(1), {Uniform(0.5f, 4), Uniform(0.5f, 4), Uniform(0.5f, 4)}));
                    collider = mesh;
                }
            }
            collider->isTrigger = Pick(0, 9) == 0;
            all.push_back(collider);
        }
    }

    // Nearest accepted hit over every collider, the older one on equal distances.
    Collider* BruteForce(Vector3 origin, Vector3 direction, float maxDistance, int mask,
                         float& bestDistance) const {
        // Shape distances and maxDistance are in world units, which holds only along a direction
        // of length 1.
        const Vector3 unit = direction.normalized();
        Collider* best = nullptr;
        for (size_t i = 0; i < all.size(); ++i) {
            Collider* c = all[i];
            // A collider passes if the bit of its layer is set: with mask 10 (binary 1010), layer
            // 3 gives 1 and layer 2 gives 0.
            if (c->isTrigger || ((mask >> c->gameObject().layer()) & 1) == 0) continue;
            float distance = 0;
            Vector3 normal;
            // The strict comparison keeps the earlier collider on a tie. Testing `best` first
            // matters, because bestDistance is just the caller's starting value until something
            // was hit.
            if (shapes[i].Raycast(origin, unit, maxDistance, distance, normal) &&
                (!best || distance < bestDistance)) {
                best = c;
                bestDistance = distance;
            }
        }
        return best;
    }

    // Shapes are copies taken at this moment, so they must be retaken after any move, turn,
    // scaling or removal. The push order keeps shapes[i] paired with all[i], which BruteForce
    // relies on.
    void SnapshotShapes() {
        shapes.clear();
        for (Collider* c : all) shapes.push_back(c->WorldShape());
    }

    // Runs `count` random rays; returns how many hit something.
    int CompareRays(int count) {
        SnapshotShapes();
        int hits = 0;
        for (int i = 0; i < count; ++i) {
            const Vector3 origin = Point(120);
            const Vector3 direction = Direction();
            const float maxDistance = Pick(0, 3) == 0 ? Mathf::Infinity : Uniform(10, 300);
            // Populate uses layers 0 to 9, and 1023 sets exactly those ten bits, so a random mask
            // can pick any mix of them, even none.
            const int mask = Pick(0, 1) == 0 ? Physics::DefaultRaycastLayers : Pick(0, 1023);
            float expectedDistance = 0;
            Collider* expected = BruteForce(origin, direction, maxDistance, mask, expectedDistance);
            RaycastHit hit;
            const bool found = Physics::Raycast(origin, direction, hit, maxDistance, mask);
            // Comparing the colliders themselves also checks that both sides choose the same one
            // among equal distances, and that both miss together.
            EXPECT_EQ(found ? hit.collider.Get() : nullptr, expected) << "ray " << i;
            if (found && expected) {
                // No tolerance is allowed: walking the tree may skip shapes, but must not alter
                // the distance to the one it finds.
                EXPECT_EQ(hit.distance, expectedDistance) << "ray " << i;
            }
            hits += expected ? 1 : 0;
        }
        return hits;
    }

    std::vector<Collider*> all;
    std::vector<ColliderShape> shapes;
    std::vector<Transform*> groups;
};

TEST_F(BroadPhaseTest, RaysHitWhatAScanOfEveryColliderHits) {
    Populate(5000);
    const int hits = CompareRays(10000);
    EXPECT_GT(hits, 2000);  // the comparison means little if most rays miss everything
}

TEST_F(BroadPhaseTest, MovedTurnedAndRemovedCollidersStayExact) {
    Populate(3000);
    CompareRays(200);  // builds the tree before anything moves
    for (int i = 0; i < 1000; ++i) {
        Transform& t = all[static_cast<size_t>(Pick(0, 2999))]->transform();
        if (Pick(0, 1))
            t.SetPosition(t.position() + Point(30));
        else
            t.SetRotation(Turn());
    }
    // Either collider may have no parent, and then nothing is scaled. Where there is one, the
    // uneven scale reaches all colliders below it, not just this one.
    for (Transform* root : {&all[0]->transform(), &all[1]->transform()})
        if (Transform* parent = root->parent()) parent->SetLocalScale({3, 0.5f, 1});
    for (int i = 0; i < 300; ++i) {
        // The list shrinks with each pass, so the upper index is taken from its current size and
        // not from the 3000 at the start.
        const size_t index = static_cast<size_t>(Pick(0, static_cast<int>(all.size()) - 1));
        if (Pick(0, 1)) {
            // A disabled collider must no longer be hit, yet the scan does not look at `enabled`.
            // Dropping it from `all` below is what keeps the scan from expecting it.
            all[index]->enabled = false;
        } else {
            Object::DestroyImmediate(all[index]);
        }
        // Erasing in place keeps the rest in order of age. Swapping with the last entry would be
        // quicker but would change which collider wins a tie.
        all.erase(all.begin() + static_cast<long>(index));
    }
    EXPECT_GT(CompareRays(3000), 300);
}

// A query refreshes only what sits below a transform that changed: moves of parents,
// re-parenting (onto a parent no collider sat under before) and own moves, a few at a
// time between rays as in a game's frames.
TEST_F(BroadPhaseTest, ParentMovesAndReparentingBetweenRaysStayExact) {
    Populate(2000);
    GameObject* fresh = Placed("fresh parent", Point(50));
    CompareRays(50);
    for (int round = 0; round < 150; ++round) {
        Transform& object = all[static_cast<size_t>(Pick(0, 1999))]->transform();
        switch (Pick(0, 4)) {
            case 0:
                groups[static_cast<size_t>(Pick(0, 49))]->SetPosition(Point(80));
                break;
            case 1:
                groups[static_cast<size_t>(Pick(0, 49))]->SetRotation(Turn());
                break;
            case 2:
                // The second argument is drawn too, so both ways of re-parenting are covered.
                object.SetParent(groups[static_cast<size_t>(Pick(0, 49))], Pick(0, 1) == 0);
                break;
            case 3:
                object.SetParent(&fresh->transform(), false);
                // The new link and the parent's move come with no ray between them, so one refresh
                // has to pick up both.
                fresh->transform().SetPosition(Point(50));
                break;
            default:
                object.SetPosition(object.position() + Point(20));
        }
        CompareRays(4);
    }
}

// The list of changed transforms is shared by every physics world: while a second engine
// exists its queries take the list, and the first must still see what moved meanwhile.
TEST_F(BroadPhaseTest, MovesStayExactWhileAnotherWorldComesAndGoes) {
    Populate(500);
    CompareRays(20);
    // These moves are still waiting for a query of the first world when the second engine appears.
    for (int i = 0; i < 100; ++i) {
        Transform& t = all[static_cast<size_t>(i)]->transform();
        t.SetPosition(t.position() + Point(30));
    }
    {
        // The engine lives until the end of this block. Objects created and rays cast in here
        // belong to it, while the pointers in `all` still lead to the first world.
        Engine other;
        GameObject* box = GameObject::Create("other box");
        box->AddComponent<BoxCollider>();
        box->transform().SetPosition({0, 0, 5});
        RaycastHit hit;
        EXPECT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit));
        // These 100 move after the other world's first query, so its second query finds them
        // listed although they are not its own.
        for (int i = 100; i < 200; ++i) {
            Transform& t = all[static_cast<size_t>(i)]->transform();
            t.SetPosition(t.position() + Point(30));
        }
        EXPECT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit));
    }
    EXPECT_GT(CompareRays(2000), 30);
}

// Several colliders on one object all follow its moves, whichever came, went or came back
// first, also when the slot of one that went is taken by a collider on another object.
TEST_F(BroadPhaseTest, CollidersSharingAnObjectAllFollowItsMoves) {
    Populate(300);
    CompareRays(20);
    // Appending keeps `all` in order of creation, as the tie rule of the scan needs.
    auto addSphere = [&](GameObject& object) {
        auto* sphere = object.AddComponent<SphereCollider>();
        sphere->SetRadius(Uniform(1, 4));
        all.push_back(sphere);
    };
    std::vector<GameObject*> shared;
    for (int i = 0; i < 100; ++i) {
        shared.push_back(&all[static_cast<size_t>(i)]->gameObject());
        addSphere(*shared.back());
    }
    for (int round = 0; round < 80; ++round) {
        GameObject& object = *shared[static_cast<size_t>(Pick(0, 99))];
        Collider* first = object.GetComponent<Collider>().Get();
        switch (Pick(0, 3)) {
            case 0:  // one of its colliders leaves and comes back
                first->enabled = false;
                first->enabled = true;
                break;
            case 1:  // its first collider goes, and its slot goes to a new object's
                // An object must keep at least one collider, or a later round that draws it would
                // get null from GetComponent and fail in the first case.
                if (object.GetComponents<Collider>().size() < 2) break;
                // The pointer is removed while the collider it names still exists.
                std::erase(all, first);
                Object::DestroyImmediate(first);
                addSphere(*Placed("newcomer", Point(100)));
                break;
            case 2:
                addSphere(object);
                break;
            default:
                break;
        }
        // Whatever the case did, the object then moves, and a collider that lost its link to the
        // object would be found at its old place.
        object.transform().SetPosition(object.transform().position() + Point(20));
        CompareRays(30);
    }
}

TEST_F(BroadPhaseTest, OverlapSphereFindsWhatAScanFinds) {
    Populate(3000);
    SnapshotShapes();
    int reached = 0;
    for (int i = 0; i < 2000; ++i) {
        const Vector3 center = Point(110);
        const float radius = Uniform(0, 12);
        std::vector<Collider*> expected;
        // Comparing squares saves the root, and <= counts a sphere that just touches. Triggers are
        // not skipped, as the query reports them by default.
        for (size_t k = 0; k < all.size(); ++k)
            if ((shapes[k].ClosestPoint(center) - center).sqrMagnitude() <= radius * radius)
                expected.push_back(all[k]);
        std::vector<Collider*> actual;
        for (const Ref<Collider>& c : Physics::OverlapSphere(center, radius))
            actual.push_back(c.Get());
        // Comparing vectors checks the order too: the query must return colliders in order of
        // creation, not in the order the tree meets them.
        EXPECT_EQ(actual, expected) << "sphere " << i;
        reached += static_cast<int>(expected.size());
    }
    // Without this floor the test could pass on empty lists alone.
    EXPECT_GT(reached, 1000);
}

}  // namespace
