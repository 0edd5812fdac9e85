#pragma once
// PhysicsWorld: the engine module that owns colliders and bodies, answers queries and runs
// the physics step (see Physics.h for the order of a step). Colliders and bodies register
// themselves while enabled on an active object; everything else goes through Physics.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/core/EngineModule.h"
#include "platform/core/Ref.h"
#include "platform/physics/ColliderSet.h"
#include "platform/physics/ContactEvents.h"
#include "platform/physics/ContactSolver.h"
#include "platform/physics/Physics.h"
#include "platform/physics/RayMemo.h"
#include "platform/physics/ShapeContact.h"

class Collider;
class Rigidbody;

class PhysicsWorld : public EngineModule {
public:
    // Surfaces this close count as touching, so a resting body keeps its contact.
    static constexpr float kContactOffset = 0.01f;
    // A body slower than this (m/s, rad/s) for kStepsToSleep steps falls asleep.
    static constexpr float kSleepSpeed = 0.1f;
    static constexpr int kStepsToSleep = 25;

    PhysicsWorld();

    void PhysicsStep(float fixedDeltaTime) override;

    bool Raycast(Vector3 origin, Vector3 direction, RaycastHit& hit, float maxDistance,
                 int layerMask, QueryTriggerInteraction triggers);
    std::vector<RaycastHit> RaycastAll(Vector3 origin, Vector3 direction, float maxDistance,
                                       int layerMask, QueryTriggerInteraction triggers);
    std::vector<Ref<Collider>> OverlapSphere(Vector3 center, float radius, int layerMask,
                                             QueryTriggerInteraction triggers);
    void SyncTransforms() { colliders.Sync(); }

    Vector3 gravity{0, -9.81f, 0};
    bool autoSyncTransforms = true;

    // Layer names (LayerMask checks names and numbers); empty outside 0..31.
    const std::string& LayerName(int layer) const;
    void SetLayerName(int layer, std::string name);

    // Registration, called by colliders and bodies.
    int AddCollider(Collider& collider);
    void RemoveCollider(int proxy);
    void ReshapeCollider(int proxy);
    void AddBody(Rigidbody& body);
    void RemoveBody(Rigidbody& body);

    // Answers queries by testing every collider instead of walking the tree (benchmarks).
    void SetLinearScan(bool value) { colliders.SetLinearScan(value); }
    int ColliderCount() const;
    int AwakeBodyCount() const;

private:
    enum class PairKind : uint8_t { Trigger, Collision };
    struct Pair {
        uint64_t first = 0, second = 0;  // proxy serials, first < second
        int firstProxy = -1, secondProxy = -1;
        PairKind kind = PairKind::Trigger;
        ShapeContact contact;  // normal from first to second
        bool operator<(const Pair& o) const {
            return first != o.first ? first < o.first : second < o.second;
        }
    };

    // Every query with auto sync; else the first query of each frame, and in between only
    // colliders added or reshaped since.
    void SyncForQuery();
    bool Accepts(int proxy, int layerMask, QueryTriggerInteraction triggers) const;
    // The nearest accepted hit by a walk of the tree; kept in the memo.
    // `key` is RayMemo::KeyOf(query).
    RayMemo::Answer CastNearest(const RayMemo::Query& query, uint64_t key);
    // Step parts, in order.
    void GatherMotions();
    bool ShouldWake(const Rigidbody& body) const;
    void Advance(BodyMotion& motion, float dt) const;
    Vector3 InertiaOf(const Rigidbody& body) const;
    void Sweep(BodyMotion& motion, Vector3 start) const;
    // Moves the bodies' transforms (parents first) and refreshes their colliders.
    void WriteMotions(bool onlySolved);
    void FindPairs();
    void TestPair(int a, int b);
    bool Related(const Rigidbody* a, const Rigidbody* b) const;
    void Respond();
    void SettleSleep();
    void QueueEvents();
    bool StillValid(const Pair& pair) const;
    ContactEvents::Side SideOf(int proxy) const;

    ColliderSet colliders;
    RayMemo rayMemo;
    RayMemo::Looks rayLooks;         // scratch of CastNearest
    std::vector<Rigidbody*> bodies;  // in registration order
    std::vector<BodyMotion> motions;
    std::vector<char> active;  // per proxy: re-tested this step
    std::vector<Pair> pairs;   // touching pairs, sorted
    std::vector<Pair> found;   // pairs found this step
    std::vector<ContactConstraint> constraints;
    ContactEvents events;
    // Scratch lists, kept to spare allocations in every step.
    mutable std::vector<int> ownScratch;
    struct Obstacle {
        int own, other;
        float startDepth;
    };
    mutable std::vector<Obstacle> obstacleScratch;
    std::vector<std::pair<int, int>> orderScratch;
    std::vector<int> retestScratch;
    std::vector<Pair> nextScratch;
    std::array<std::string, 32> layerNames;
    int syncedFrame = -1;
};
