// Frame dispatch and routine resume against plain-C++ baselines of the same work. The
// routine figures are per resume: BM_RoutineWait/<kind>/<routines> against
// BM_RoutineWait_StdFunctionBaseline/<kind>/<routines>, the same work done plainly
// (items per second, same run).
#include <benchmark/benchmark.h>

#include <functional>
#include <memory>
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"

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

// Every wait a routine can use, each over at once so the routine resumes every frame:
// 0 = NextFrame, 1 = WaitSeconds(0), 2 = WaitRealSeconds(0), 3 = WaitUntil (holds),
// 4 = WaitWhile (does not hold), 5 = awaiting a nested routine that waits one frame.
// The conditions read a flag of the behaviour, as a game's conditions read its state.
class KindWaiter : public Behaviour {
    COMPONENT(KindWaiter)
public:
    long resumes = 0;
    long nestedSteps = 0;
    bool ready = true;
    double wakeAt = 0;  // the baseline's own timer
    template <class Wait>
    Routine LoopWith(Wait wait) {
        for (;;) {
            ++resumes;
            co_await wait();
        }
    }
    Routine OneFrame() {
        ++nestedSteps;
        co_await NextFrame();
    }
    // The baseline's nested step: a call the compiler cannot fold into its caller.
    [[gnu::noinline]] void Step() {
        ++nestedSteps;
        benchmark::ClobberMemory();
    }
    void Start(int kind) {
        const auto holds = [this] { return ready; };
        const auto fails = [this] { return !ready; };
        switch (kind) {
            case 0:
                StartRoutine(LoopWith([] { return NextFrame(); }));
                break;
            case 1:
                StartRoutine(LoopWith([] { return WaitSeconds(0); }));
                break;
            case 2:
                StartRoutine(LoopWith([] { return WaitRealSeconds(0); }));
                break;
            case 3:
                StartRoutine(LoopWith([holds] { return WaitUntil(holds); }));
                break;
            case 4:
                StartRoutine(LoopWith([fails] { return WaitWhile(fails); }));
                break;
            default:
                StartRoutine(LoopWith([this] { return OneFrame(); }));
        }
    }
};

void BM_RoutineWait(benchmark::State& state) {
    Engine engine;
    const int kind = static_cast<int>(state.range(0));
    const int count = static_cast<int>(state.range(1));
    for (int i = 0; i < count; ++i) {
        GameObject::Create("w")->AddComponent<KindWaiter>()->Start(kind);
    }
    engine.Frame(1.0f / 60);  // past the frame the routines started in
    for (auto _ : state) engine.Frame(1.0f / 60);
    state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(BM_RoutineWait)->ArgsProduct({{0, 1, 2, 3, 4, 5}, {1'000, 10'000}});

// What a resumed routine of each kind does, written plainly as one std::function per
// behaviour called once a frame: a time wait compares the frame's clock (read once per
// frame, as the scheduler does) with its own wake time and sets the next one; a condition
// wait reads the flag its condition reads; the nested wait calls a second function.
std::function<void()> PlainWaitOf(int kind, KindWaiter* w, const double* now) {
    switch (kind) {
        case 0:
            return [w] { ++w->resumes; };
        case 1:
        case 2:
            return [w, now] {
                if (*now < w->wakeAt) return;
                ++w->resumes;
                w->wakeAt = *now + 0.0;
            };
        case 3:
            return [w] {
                if (w->ready) ++w->resumes;
            };
        case 4:
            return [w] {
                const bool waitGoesOn = !w->ready;
                if (!waitGoesOn) ++w->resumes;
            };
        default:
            return [w] {
                ++w->resumes;
                w->Step();
            };
    }
}

void BM_RoutineWait_StdFunctionBaseline(benchmark::State& state) {
    Engine engine;
    const int kind = static_cast<int>(state.range(0));
    const int count = static_cast<int>(state.range(1));
    double now = 0;
    std::vector<std::function<void()>> calls;
    for (int i = 0; i < count; ++i) {
        KindWaiter* w = GameObject::Create("w")->AddComponent<KindWaiter>();
        calls.push_back(PlainWaitOf(kind, w, &now));
    }
    for (auto _ : state) {
        now = kind == 2 ? Time::unscaledTimeAsDouble() : Time::timeAsDouble();
        for (auto& call : calls) call();
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(BM_RoutineWait_StdFunctionBaseline)->ArgsProduct({{0, 1, 2, 3, 4, 5}, {1'000, 10'000}});

}  // namespace
