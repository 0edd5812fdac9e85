// Frame dispatch and routine resume against plain-C++ baselines of the same work.
#include <benchmark/benchmark.h>

#include <functional>
#include <memory>
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"

namespace {

constexpr int kBehaviours = 10'000;

class Empty : public Behaviour {
    COMPONENT(Empty)
public:
    void Update() override { benchmark::ClobberMemory(); }
};

void BM_FrameDispatch_Engine(benchmark::State& state) {
    Engine engine;
    for (int i = 0; i < kBehaviours; ++i) GameObject::Create("b")->AddComponent<Empty>();
    engine.Frame(1.0f / 60);  // starts everything
    for (auto _ : state) engine.Frame(1.0f / 60);
    state.SetItemsProcessed(state.iterations() * kBehaviours);
}
BENCHMARK(BM_FrameDispatch_Engine);

// The same behaviour objects, called through a plain vector of base pointers.
void BM_FrameDispatch_PlainVirtualLoop(benchmark::State& state) {
    Engine engine;
    std::vector<Behaviour*> objects;
    for (int i = 0; i < kBehaviours; ++i)
        objects.push_back(GameObject::Create("b")->AddComponent<Empty>());
    for (auto _ : state)
        for (Behaviour* object : objects) object->Update();
    state.SetItemsProcessed(state.iterations() * kBehaviours);
}
BENCHMARK(BM_FrameDispatch_PlainVirtualLoop);

class Waiter : public Behaviour {
    COMPONENT(Waiter)
public:
    long resumes = 0;
    Routine Loop() {
        for (;;) {
            ++resumes;
            co_await NextFrame();
        }
    }
};

constexpr int kRoutines = 1'000;

void BM_RoutineResume_Engine(benchmark::State& state) {
    Engine engine;
    std::vector<Waiter*> waiters;
    for (int i = 0; i < kRoutines; ++i) {
        Waiter* w = GameObject::Create("w")->AddComponent<Waiter>();
        w->StartRoutine(w->Loop());
        waiters.push_back(w);
    }
    // One empty frame's cost is measured separately, so only the resumes count.
    for (auto _ : state) engine.Frame(1.0f / 60);
    state.SetItemsProcessed(state.iterations() * kRoutines);
}
BENCHMARK(BM_RoutineResume_Engine);

void BM_RoutineResume_EmptyFrame(benchmark::State& state) {
    Engine engine;
    for (auto _ : state) engine.Frame(1.0f / 60);
}
BENCHMARK(BM_RoutineResume_EmptyFrame);

// The same per-frame work (bump the behaviour's counter) as one std::function per
// behaviour, called every frame.
void BM_RoutineResume_StdFunctionBaseline(benchmark::State& state) {
    Engine engine;
    std::vector<std::function<void()>> calls;
    for (int i = 0; i < kRoutines; ++i) {
        Waiter* w = GameObject::Create("w")->AddComponent<Waiter>();
        calls.emplace_back([w] { ++w->resumes; });
    }
    for (auto _ : state) {
        for (auto& call : calls) call();
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * kRoutines);
}
BENCHMARK(BM_RoutineResume_StdFunctionBaseline);

}  // namespace
