// Ray casts through the broad phase against a scan of every collider, and the physics
// step of a gameplay-sized scene, all in one run.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstring>
#include <random>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/ColliderShape.h"
#include "platform/physics/Physics.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"

namespace {

constexpr int kColliders = 5'000;
constexpr int kRays = 1'024;

float Uniform(std::mt19937& rng, float lo, float hi) {
    return std::uniform_real_distribution<float>(lo, hi)(rng);
}

Vector3 Point(std::mt19937& rng, float extent) {
    return {Uniform(rng, -extent, extent), Uniform(rng, -extent, extent),
            Uniform(rng, -extent, extent)};
}

// 5,000 boxes, spheres and capsules, turned and scaled at random in a 200 m cube, and a
// fixed set of rays through it.
struct RayScene {
    Engine engine;
    std::vector<std::pair<Vector3, Vector3>> rays;
    std::vector<Transform*> transforms;

    RayScene() {
        std::mt19937 rng(7);
        for (int i = 0; i < kColliders; ++i) {
            GameObject* object = GameObject::Create("c");
            transforms.push_back(&object->transform());
            object->transform().SetPosition(Point(rng, 100));
            object->transform().SetRotation(
                Quaternion::Euler(Uniform(rng, 0, 360), Uniform(rng, 0, 360), 0));
            switch (i % 3) {
                case 0:
                    object->AddComponent<BoxCollider>()->SetSize(
                        {Uniform(rng, 0.5f, 4), Uniform(rng, 0.5f, 4), Uniform(rng, 0.5f, 4)});
                    break;
                case 1:
                    object->AddComponent<SphereCollider>()->SetRadius(Uniform(rng, 0.3f, 2));
                    break;
                default:
                    object->AddComponent<CapsuleCollider>()->SetRadius(Uniform(rng, 0.2f, 1));
            }
        }
        for (int i = 0; i < kRays; ++i) rays.emplace_back(Point(rng, 120), Point(rng, 1));
        Physics::SyncTransforms();
    }
    PhysicsWorld& World() { return engine.Module<PhysicsWorld>(); }
};

// Each benchmark builds its scene and drops it when done: while two physics worlds
// exist, a query after a move checks every collider (the moved-transform list is shared),
// and the facade's queries go to whichever engine was made last.
void RunRays(benchmark::State& state, bool linear, bool autoSync) {
    RayScene scene;
    scene.World().SetLinearScan(linear);
    scene.World().autoSyncTransforms = autoSync;
    size_t next = 0;
    int hits = 0;
    for (auto _ : state) {
        const auto& [origin, direction] = scene.rays[next++ % scene.rays.size()];
        RaycastHit hit;
        hits += Physics::Raycast(origin, direction, hit) ? 1 : 0;
        benchmark::DoNotOptimize(hit);
    }
    state.counters["hit share"] =
        static_cast<double>(hits) / static_cast<double>(state.iterations());
    scene.World().SetLinearScan(false);
    scene.World().autoSyncTransforms = true;
}

// The query alone (nothing moved since the last sync).
void BM_Raycast5000_Tree(benchmark::State& state) {
    RunRays(state, false, false);
}
BENCHMARK(BM_Raycast5000_Tree);

void BM_Raycast5000_LinearScan(benchmark::State& state) {
    RunRays(state, true, false);
}
BENCHMARK(BM_Raycast5000_LinearScan);

// As game code calls it: each query first checks every collider's transform for a move.
void BM_Raycast5000_Tree_AutoSync(benchmark::State& state) {
    RunRays(state, false, true);
}
BENCHMARK(BM_Raycast5000_Tree_AutoSync);

void BM_Raycast5000_LinearScan_AutoSync(benchmark::State& state) {
    RunRays(state, true, true);
}
BENCHMARK(BM_Raycast5000_LinearScan_AutoSync);

void BM_SyncCheck5000_NothingMoved(benchmark::State& state) {
    RayScene scene;
    for (auto _ : state) scene.World().SyncTransforms();
}
BENCHMARK(BM_SyncCheck5000_NothingMoved);

// As a mission's frames go: a few colliders move (soldiers, bodies), then a ray. With 0
// moved, the same loop with the moves left out; the check should cost in proportion to
// what moved, so a ray after one move stays within 2x of a ray after none.
void BM_Raycast5000_AfterMoves(benchmark::State& state) {
    RayScene scene;
    const int moves = static_cast<int>(state.range(0));
    size_t next = 0, mover = 0;
    float nudge = 0.01f;
    for (auto _ : state) {
        for (int i = 0; i < moves; ++i) {
            Transform& t = *scene.transforms[mover++ % scene.transforms.size()];
            t.SetPosition(t.position() + Vector3(nudge, 0, 0));
        }
        if (mover >= scene.transforms.size()) {
            mover = 0;
            nudge = -nudge;  // back where they were on the next round
        }
        const auto& [origin, direction] = scene.rays[next++ % scene.rays.size()];
        RaycastHit hit;
        benchmark::DoNotOptimize(Physics::Raycast(origin, direction, hit));
    }
}
BENCHMARK(BM_Raycast5000_AfterMoves)->Arg(0)->Arg(1)->Arg(4)->Arg(16);

// Broad-phase scenes for the comparison with a 4-wide scan: `uniform` (0) scatters turned
// boxes, spheres and capsules through a cube whose volume grows with the count, with
// rays from anywhere in it; `clustered` (1) is gameplay-like: a ground, 40 long walls and
// the rest small crates packed in heaps, with rays from eye height in level directions.
struct BroadPhaseScene {
    Engine engine;
    std::vector<Collider*> colliders;
    std::vector<std::pair<Vector3, Vector3>> rays;
    float maxDistance = Mathf::Infinity;
    // The colliders' world boxes as structure of arrays, padded to a multiple of 4 with
    // boxes no ray enters, and their world shapes for the exact test.
    std::vector<float> lo[3], hi[3];
    std::vector<ColliderShape> shapes;

    BroadPhaseScene(int kind, int count) {
        std::mt19937 rng(static_cast<unsigned>(31 + kind * 7 + count));
        if (kind == 0)
            BuildUniform(rng, count);
        else
            BuildClustered(rng, count);
        Physics::SyncTransforms();
        World().autoSyncTransforms = false;
        for (Collider* c : colliders) {
            shapes.push_back(c->WorldShape());
            const Bounds b = c->bounds();
            for (int axis = 0; axis < 3; ++axis) {
                lo[axis].push_back(b.min()[axis]);
                hi[axis].push_back(b.max()[axis]);
            }
        }
        while (lo[0].size() % 4)
            for (int axis = 0; axis < 3; ++axis) {
                lo[axis].push_back(1e30f);
                hi[axis].push_back(-1e30f);
            }
    }
    PhysicsWorld& World() { return engine.Module<PhysicsWorld>(); }

    void BuildUniform(std::mt19937& rng, int count) {
        const float extent = 100 * std::cbrt(static_cast<float>(count) / 5'000);
        for (int i = 0; i < count; ++i) {
            GameObject* object = GameObject::Create("c");
            object->transform().SetPosition(Point(rng, extent));
            object->transform().SetRotation(
                Quaternion::Euler(Uniform(rng, 0, 360), Uniform(rng, 0, 360), 0));
            Collider* collider;
            if (i % 3 == 0) {
                auto* box = object->AddComponent<BoxCollider>();
                box->SetSize({Uniform(rng, 0.5f, 4), Uniform(rng, 0.5f, 4), Uniform(rng, 0.5f, 4)});
                collider = box;
            } else if (i % 3 == 1) {
                auto* sphere = object->AddComponent<SphereCollider>();
                sphere->SetRadius(Uniform(rng, 0.3f, 2));
                collider = sphere;
            } else {
                auto* capsule = object->AddComponent<CapsuleCollider>();
                capsule->SetRadius(Uniform(rng, 0.2f, 1));
                collider = capsule;
            }
            colliders.push_back(collider);
        }
        for (int i = 0; i < kRays; ++i) rays.emplace_back(Point(rng, extent * 1.2f), Point(rng, 1));
    }

    void BuildClustered(std::mt19937& rng, int count) {
        auto box = [&](Vector3 position, Vector3 size, float yaw) {
            GameObject* object = GameObject::Create("c");
            object->transform().SetPosition(position);
            object->transform().SetRotation(Quaternion::Euler(0, yaw, 0));
            auto* collider = object->AddComponent<BoxCollider>();
            collider->SetSize(size);
            colliders.push_back(collider);
        };
        const float extent = 150 * std::sqrt(static_cast<float>(count) / 5'000);
        box({0, -0.5f, 0}, {extent * 2.5f, 1, extent * 2.5f}, 0);
        for (int i = 0; i < 40; ++i)
            box({Uniform(rng, -extent, extent), 2, Uniform(rng, -extent, extent)},
                {Uniform(rng, 15, 40), 4, 0.5f}, Uniform(rng, 0, 180));
        Vector3 heap;
        for (int i = 41; i < count; ++i) {
            if (i % 50 == 41)
                heap = {Uniform(rng, -extent, extent), 0, Uniform(rng, -extent, extent)};
            const float size = Uniform(rng, 0.5f, 1.5f);
            box(heap + Vector3(Uniform(rng, -4, 4), Uniform(rng, 0, 3) + size / 2,
                               Uniform(rng, -4, 4)),
                {size, size, size}, Uniform(rng, 0, 90));
        }
        for (int i = 0; i < kRays; ++i) {
            const Vector3 origin(Uniform(rng, -extent, extent), 1.7f,
                                 Uniform(rng, -extent, extent));
            rays.emplace_back(origin, Vector3(Uniform(rng, -1, 1), Uniform(rng, -0.1f, 0.05f),
                                              Uniform(rng, -1, 1)));
        }
        maxDistance = 200;
    }
};

using Float4 = float __attribute__((vector_size(16)));

Float4 Load4(const float* values) {
    Float4 v;
    std::memcpy(&v, values, sizeof v);
    return v;
}
Float4 Min4(Float4 a, Float4 b) {
    return a < b ? a : b;
}
Float4 Max4(Float4 a, Float4 b) {
    return a > b ? a : b;
}

// The baseline: slab tests of four boxes at a time over every collider, then the exact
// test (of the stored world shape, as the tree's query does) of each collider whose box
// the ray enters before the nearest hit so far.
bool ScanRay(const BroadPhaseScene& scene, Vector3 origin, Vector3 direction, RaycastHit& best) {
    const Vector3 unit = direction.normalized();
    float limit = scene.maxDistance;
    Float4 o[3], inverse[3];
    for (int axis = 0; axis < 3; ++axis) {
        const float d = unit[axis];
        const float inv = std::fabs(d) > 1e-12f ? 1 / d : (d < 0 ? -1e30f : 1e30f);
        o[axis] = Float4{} + origin[axis];
        inverse[axis] = Float4{} + inv;
    }
    bool found = false;
    const size_t n = scene.lo[0].size();
    for (size_t i = 0; i < n; i += 4) {
        Float4 enter = Float4{}, leave = Float4{} + limit;
        for (int axis = 0; axis < 3; ++axis) {
            const Float4 a = (Load4(&scene.lo[axis][i]) - o[axis]) * inverse[axis];
            const Float4 b = (Load4(&scene.hi[axis][i]) - o[axis]) * inverse[axis];
            enter = Max4(enter, Min4(a, b));
            leave = Min4(leave, Max4(a, b));
        }
        const auto entered = enter <= leave;
        if (!(entered[0] | entered[1] | entered[2] | entered[3])) continue;
        for (size_t lane = 0; lane < 4 && i + lane < scene.colliders.size(); ++lane) {
            float distance = 0;
            Vector3 normal;
            if (entered[lane] && enter[lane] <= limit &&
                scene.shapes[i + lane].Raycast(origin, unit, limit, distance, normal)) {
                limit = distance;
                best.collider = Ref<Collider>(scene.colliders[i + lane]);
                best.normal = normal;
                found = true;
            }
        }
    }
    if (found) {
        best.distance = limit;
        best.point = origin + unit * limit;
    }
    return found;
}

void RunBroadPhaseRays(benchmark::State& state, bool scan) {
    BroadPhaseScene scene(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
    size_t next = 0;
    int hits = 0;
    for (auto _ : state) {
        const auto& [origin, direction] = scene.rays[next++ % scene.rays.size()];
        RaycastHit hit;
        const bool found = scan ? ScanRay(scene, origin, direction, hit)
                                : scene.World().Raycast(origin, direction, hit, scene.maxDistance,
                                                        Physics::DefaultRaycastLayers,
                                                        QueryTriggerInteraction::Ignore);
        hits += found ? 1 : 0;
        benchmark::DoNotOptimize(hit);
    }
    state.counters["hit share"] =
        static_cast<double>(hits) / static_cast<double>(state.iterations());
}

// <scene>/<colliders>: the tree (nothing moved, no move check) against the 4-wide scan.
void BM_Ray_Tree(benchmark::State& state) {
    RunBroadPhaseRays(state, false);
}
BENCHMARK(BM_Ray_Tree)->ArgsProduct({{0, 1}, {1'000, 5'000, 20'000}});

void BM_Ray_Soa4Scan(benchmark::State& state) {
    RunBroadPhaseRays(state, true);
}
BENCHMARK(BM_Ray_Soa4Scan)->ArgsProduct({{0, 1}, {1'000, 5'000, 20'000}});

// A gameplay-sized scene: ground, 150 static props and walls, 20 trigger zones, 30
// bodies (crates, balls, capsules) dropped among the props.
struct GameplayScene {
    Engine engine;
    std::vector<Rigidbody*> bodies;
    std::vector<Vector3> homes;
    std::mt19937 rng{11};

    explicit GameplayScene(float bodySpread) {
        GameObject::Create("ground")->AddComponent<BoxCollider>()->SetSize({200, 1, 200});
        for (int i = 0; i < 150; ++i) {
            GameObject* prop = GameObject::Create("prop");
            prop->transform().SetPosition({Uniform(rng, -60, 60), 1, Uniform(rng, -60, 60)});
            prop->AddComponent<BoxCollider>()->SetSize({Uniform(rng, 1, 6), 2, Uniform(rng, 1, 6)});
        }
        for (int i = 0; i < 20; ++i) {
            GameObject* zone = GameObject::Create("zone");
            zone->transform().SetPosition({Uniform(rng, -60, 60), 1, Uniform(rng, -60, 60)});
            auto* box = zone->AddComponent<BoxCollider>();
            box->SetSize({4, 2, 4});
            box->isTrigger = true;
        }
        for (int i = 0; i < 30; ++i) {
            GameObject* thing = GameObject::Create("body");
            const Vector3 home(Uniform(rng, -bodySpread, bodySpread), Uniform(rng, 3, 8),
                               Uniform(rng, -bodySpread, bodySpread));
            thing->transform().SetPosition(home);
            if (i % 3 == 0)
                thing->AddComponent<BoxCollider>();
            else if (i % 3 == 1)
                thing->AddComponent<SphereCollider>();
            else
                thing->AddComponent<CapsuleCollider>()->SetRadius(0.25f);
            bodies.push_back(thing->AddComponent<Rigidbody>());
            homes.push_back(home);
        }
    }
    PhysicsWorld& World() { return engine.Module<PhysicsWorld>(); }
    // A hop back toward its spawn point, so every body keeps moving and landing.
    void Kick() {
        for (size_t i = 0; i < bodies.size(); ++i) {
            const Vector3 back = (homes[i] - bodies[i]->position()) * 0.3f;
            bodies[i]->AddForce({back.x, Uniform(rng, 1, 3), back.z}, ForceMode::VelocityChange);
        }
    }
};

void RunStep(benchmark::State& state, float spread, bool linear, bool busy) {
    GameplayScene scene(spread);
    scene.World().SetLinearScan(linear);
    for (int i = 0; i < 250; ++i) scene.World().PhysicsStep(0.02f);  // let things land
    int step = 0;
    for (auto _ : state) {
        if (busy && step++ % 25 == 0) scene.Kick();
        scene.World().PhysicsStep(0.02f);
    }
    state.counters["awake bodies"] = scene.World().AwakeBodyCount();
}

// Everything landed and asleep.
void BM_PhysicsStep_GameplaySettled(benchmark::State& state) {
    RunStep(state, 40, false, false);
}
BENCHMARK(BM_PhysicsStep_GameplaySettled);

// All 30 bodies hopping about among the props, every step.
void BM_PhysicsStep_GameplayBusy(benchmark::State& state) {
    RunStep(state, 40, false, true);
}
BENCHMARK(BM_PhysicsStep_GameplayBusy);

// The same with pairs found by testing every collider.
void BM_PhysicsStep_GameplayBusy_LinearScan(benchmark::State& state) {
    RunStep(state, 40, true, true);
}
BENCHMARK(BM_PhysicsStep_GameplayBusy_LinearScan);

// All 30 hopping in one heap a few metres across: many body-to-body contacts.
void BM_PhysicsStep_GameplayHeap(benchmark::State& state) {
    RunStep(state, 2, false, true);
}
BENCHMARK(BM_PhysicsStep_GameplayHeap);

// A weapon's ray in the same scene, from eye height in a random level direction.
void RunGameplayRays(benchmark::State& state, bool autoSync) {
    GameplayScene scene(40);
    for (int i = 0; i < 250; ++i) scene.World().PhysicsStep(0.02f);
    scene.World().autoSyncTransforms = autoSync;
    std::vector<std::pair<Vector3, Vector3>> rays;
    for (int i = 0; i < kRays; ++i)
        rays.emplace_back(Vector3(Uniform(scene.rng, -50, 50), 1.7f, Uniform(scene.rng, -50, 50)),
                          Vector3(Uniform(scene.rng, -1, 1), Uniform(scene.rng, -0.1f, 0.05f),
                                  Uniform(scene.rng, -1, 1)));
    size_t next = 0;
    for (auto _ : state) {
        const auto& [origin, direction] = rays[next++ % rays.size()];
        RaycastHit hit;
        benchmark::DoNotOptimize(Physics::Raycast(origin, direction, hit, 200));
    }
}

void BM_Raycast_Gameplay_AutoSync(benchmark::State& state) {
    RunGameplayRays(state, true);
}
BENCHMARK(BM_Raycast_Gameplay_AutoSync);

void BM_Raycast_Gameplay_FrameSync(benchmark::State& state) {
    RunGameplayRays(state, false);
}
BENCHMARK(BM_Raycast_Gameplay_FrameSync);

}  // namespace
