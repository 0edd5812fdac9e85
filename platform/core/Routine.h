#pragma once
// Routine: a timed sequence written as a C++20 coroutine. A behaviour starts it with
// StartRoutine; it runs at once up to its first wait, then the engine resumes it in
// frame step 6 when its wait is over (never in the frame it suspended). A routine can
// await another routine, which then runs nested until it finishes. Routines end when
// their behaviour is disabled, its object deactivated or destroyed, or the scene ends.
//
//   Routine Door::Open() {
//       co_await WaitSeconds(2);   // game time: stops while the time scale is 0
//       panel->SetActive(false);
//   }
//
// Parameters of a routine are taken by value (a reference dangles after a suspension).
#include <cstddef>
#include <cstdint>
#include <exception>
#include <functional>
#include <new>
#include <type_traits>
#include <utility>
#include "platform/core/Coroutine.h"

class Behaviour;

using RoutineHandle = uint64_t;

enum class WaitKind { NextFrame, GameSeconds, RealSeconds, Until, While };

// The clock of the frame whose routines are being resumed, set by the scheduler before it
// resumes any, so a time wait works out its wake time when it begins.
struct RoutineClock {
    double time = 0;          // game time
    double unscaledTime = 0;  // real time
};
inline constinit RoutineClock routineClock{};

// The condition of an Until or While wait. The awaiter keeps the callable, in the frame of
// the routine that waits, for as long as the wait lasts; the wait only points at it, so
// waiting on a condition copies and allocates nothing, and checking it is one indirect call
// that answers "is the wait over" for either kind.
struct WaitCondition {
    void* held = nullptr;
    bool (*over)(void*) = nullptr;
    bool Over() const { return over(held); }
};

struct RoutineWait {
    WaitKind kind = WaitKind::NextFrame;
    double until = 0;         // game or real time, by kind
    WaitCondition condition;  // set while kind is Until or While
};

// Free lists of fixed-size blocks carved from large chunks, one list per 16-byte size
// class, so frames of one routine type sit back to back, packed as tight as their size
// allows (the frame's pass streams through them), and a frame just given back is the next
// one taken. Inline, as a nested wait takes and gives one every time. Routines
// are created and destroyed on the game thread only.
class RoutineFramePool {
public:
    static constexpr std::size_t kGranule = 16;
    static_assert(kGranule >= __STDCPP_DEFAULT_NEW_ALIGNMENT__);  // what a frame may need
    static constexpr std::size_t kLargest = 512;
    static constexpr std::size_t kBlocksPerChunk = 256;
#if defined(__SANITIZE_ADDRESS__)
    static constexpr bool kOn = false;  // let the sanitizer see every frame on its own
#else
    static constexpr bool kOn = true;
#endif

    static bool Fits(std::size_t size) {
        return kOn && size <= kLargest;
    }
    void* Take(std::size_t size) {
        SizeClass& list = classes[ClassOf(size)];
        if (!list.free) [[unlikely]]
            Grow(list, ClassOf(size) * kGranule);
        Node* node = list.free;
        list.free = node->next;
        return node;
    }
    void Give(void* block, std::size_t size) {
        SizeClass& list = classes[ClassOf(size)];
        Node* node = static_cast<Node*>(block);
        node->next = list.free;
        list.free = node;
    }

private:
    struct Node {
        Node* next;
    };
    struct SizeClass {
        Node* free = nullptr;
    };
    static std::size_t ClassOf(std::size_t size) {
        return (size + kGranule - 1) / kGranule;
    }
    static void Grow(SizeClass& list, std::size_t block);
    SizeClass classes[kLargest / kGranule + 1];
};
// Constant-initialised with no destructor, so taking a frame needs no guard check.
inline constinit RoutineFramePool routineFramePool{};

// A block from the pool when its size has a class there, else from the heap.
inline void* PooledNew(std::size_t size) {
    if (RoutineFramePool::Fits(size)) return routineFramePool.Take(size);
    return ::operator new(size);
}
inline void PooledDelete(void* block, std::size_t size) noexcept {
    if (RoutineFramePool::Fits(size)) return routineFramePool.Give(block, size);
    ::operator delete(block);
}

// What a chain of nested routines shares, kept once per started routine rather than in
// every frame, so a frame stays small.
struct RoutineChain {
    coro::coroutine_handle<> active;  // the innermost routine now running
    RoutineWait wait;                 // what the chain waits for
    Behaviour* owner = nullptr;       // the behaviour that started it
    // It ended, or was stopped while it ran: the scheduler ends it once it suspends.
    bool over = false;
    // A failure on its way out: a nested routine's, rethrown in the routine awaiting it,
    // or the outermost one's, which the scheduler reports.
    std::exception_ptr error;

    // From the frames' pool, so the chains the frame's pass reads sit back to back.
    static void* operator new(std::size_t size) { return PooledNew(size); }
    static void operator delete(void* chain, std::size_t size) noexcept {
        PooledDelete(chain, size);
    }
};
// One pooled block of at most a cache line: the frame's pass reads it (smaller where
// pointers are 32 bits, as in the browser).
static_assert(sizeof(RoutineChain) <= 64);

// The chain whose routine runs now, set by the scheduler around every start and resume.
// Frames do not keep their chain: whatever runs belongs to this one, and a frame is a
// pointer smaller.
inline constinit RoutineChain* runningChain = nullptr;

class Routine {
public:
    struct promise_type;
    using Handle = coro::coroutine_handle<promise_type>;

    struct promise_type {
        Handle parent;  // the routine awaiting this one

        Routine get_return_object() { return Routine(Handle::from_promise(*this)); }
        coro::suspend_always initial_suspend() noexcept { return {}; }
        auto final_suspend() noexcept {
            struct Resume {
                bool await_ready() noexcept { return false; }
                coro::coroutine_handle<> await_suspend(Handle self) noexcept {
                    if (const Handle parent = self.promise().parent) {
                        runningChain->active = parent;
                        return parent;
                    }
                    runningChain->over = true;
                    return coro::noop_coroutine();
                }
                void await_resume() noexcept {}
            };
            return Resume{};
        }
        void return_void() {}
        void unhandled_exception() { runningChain->error = std::current_exception(); }

        // Frames come from a pool so routines resumed every frame sit close in memory.
        static void* operator new(std::size_t size) { return PooledNew(size); }
        static void operator delete(void* frame, std::size_t size) noexcept {
            PooledDelete(frame, size);
        }
    };

    Routine() = default;
    explicit Routine(Handle h) : handle(h) {}
    Routine(Routine&& other) noexcept : handle(std::exchange(other.handle, {})) {}
    Routine& operator=(Routine&& other) noexcept {
        if (this != &other) {
            Reset();
            handle = std::exchange(other.handle, {});
        }
        return *this;
    }
    ~Routine() { Reset(); }

    // Awaiting a routine runs it nested; the awaiting routine goes on when it finishes.
    bool await_ready() const noexcept { return !handle || handle.done(); }
    coro::coroutine_handle<> await_suspend(Handle awaiting) noexcept {
        handle.promise().parent = awaiting;
        runningChain->active = handle;
        return handle;
    }
    void await_resume() {
        if (!handle) return;
        if (std::exception_ptr& error = runningChain->error)
            std::rethrow_exception(std::exchange(error, nullptr));
    }

    Handle Release() { return std::exchange(handle, {}); }
    bool Valid() const { return static_cast<bool>(handle); }

private:
    void Reset() {
        if (handle) handle.destroy();
        handle = {};
    }
    Handle handle;
};

// Suspends the awaiting routine's chain until the next frame.
struct NextFrameAwaiter {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle) const noexcept {
        runningChain->wait.kind = WaitKind::NextFrame;
    }
    void await_resume() const noexcept {}
};

// Suspends the awaiting routine's chain until `delay` seconds of game or real time from
// the frame it waits in.
template <WaitKind Clock>
struct TimeAwaiter {
    double delay;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle) const noexcept {
        RoutineWait& wait = runningChain->wait;
        wait.kind = Clock;
        wait.until = delay + (Clock == WaitKind::GameSeconds ? routineClock.time
                                                             : routineClock.unscaledTime);
    }
    void await_resume() const noexcept {}
};

// Suspends the awaiting routine's chain until a condition holds (Until) or stops holding
// (While). The condition stays here, in the awaiting frame, until the wait ends.
template <class Condition, WaitKind Kind>
struct ConditionAwaiter {
    Condition condition;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle) noexcept {
        RoutineWait& wait = runningChain->wait;
        wait.kind = Kind;
        wait.condition = {&condition, [](void* held) {
                              return static_cast<bool>((*static_cast<Condition*>(held))()) ==
                                     (Kind == WaitKind::Until);
                          }};
    }
    void await_resume() const noexcept {}
};

// Resumes in the next frame.
inline NextFrameAwaiter NextFrame() {
    return {};
}
// Resumes once `seconds` of game time have passed (frozen while the time scale is 0).
inline TimeAwaiter<WaitKind::GameSeconds> WaitSeconds(float seconds) {
    return {seconds};
}
// Resumes once `seconds` of real time have passed.
inline TimeAwaiter<WaitKind::RealSeconds> WaitRealSeconds(float seconds) {
    return {seconds};
}
// Checks once per frame and resumes when the predicate holds. g++ 12 releases the
// captures of a lambda written inside the co_await expression once too often, so pass a
// named lambda: `auto ready = [p] { ... }; co_await WaitUntil(ready);`.
template <class Predicate>
ConditionAwaiter<std::decay_t<Predicate>, WaitKind::Until> WaitUntil(Predicate&& predicate) {
    return {std::forward<Predicate>(predicate)};
}
// Checks once per frame and resumes when the predicate no longer holds (the same note on
// lambdas applies).
template <class Predicate>
ConditionAwaiter<std::decay_t<Predicate>, WaitKind::While> WaitWhile(Predicate&& predicate) {
    return {std::forward<Predicate>(predicate)};
}
