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

enum class WaitKind { None, NextFrame, GameSeconds, RealSeconds, Until, While };

// The condition of an Until or While wait, kept in the wait itself: a small callable (the
// usual lambda) sits in place, so waiting on it allocates nothing and checking it is one
// indirect call; a larger one goes to the heap.
class WaitCondition {
public:
    WaitCondition() = default;
    WaitCondition(const WaitCondition&) = delete;
    WaitCondition& operator=(const WaitCondition&) = delete;
    ~WaitCondition() { Reset(); }

    template <class F>
    void Set(F&& condition) {
        using Held = std::decay_t<F>;
        Reset();
        if constexpr (sizeof(Held) <= sizeof(buffer) &&
                      alignof(Held) <= alignof(std::max_align_t)) {
            target = new (buffer) Held(std::forward<F>(condition));
            if constexpr (!std::is_trivially_destructible_v<Held>)
                drop = [](void* held) { static_cast<Held*>(held)->~Held(); };
        } else {
            target = new Held(std::forward<F>(condition));
            drop = [](void* held) { delete static_cast<Held*>(held); };
        }
        check = [](void* held) { return static_cast<bool>((*static_cast<Held*>(held))()); };
    }
    bool Holds() const { return check(target); }

private:
    void Reset() {
        if (drop) drop(target);
        drop = nullptr;
    }
    alignas(std::max_align_t) unsigned char buffer[4 * sizeof(void*)];
    void* target = nullptr;
    bool (*check)(void*) = nullptr;
    void (*drop)(void*) = nullptr;
};

struct RoutineWait {
    WaitKind kind = WaitKind::None;
    bool relative = false;    // `until` still holds the delay: the scheduler adds the time
    double until = 0;         // game or real time, by kind
    WaitCondition condition;  // set while kind is Until or While
};

class Routine {
public:
    struct promise_type;
    using Handle = coro::coroutine_handle<promise_type>;

    struct promise_type {
        promise_type* root = this;   // the outermost routine of the chain
        Handle active;               // on the root: the innermost routine now running
        Handle parent;               // the routine awaiting this one
        RoutineWait wait;            // on the root: what the chain waits for
        std::exception_ptr error;    // a nested routine's failure, rethrown in its parent
        Behaviour* owner = nullptr;  // on the root

        Routine get_return_object() { return Routine(Handle::from_promise(*this)); }
        coro::suspend_always initial_suspend() noexcept { return {}; }
        auto final_suspend() noexcept {
            struct Resume {
                bool await_ready() noexcept { return false; }
                coro::coroutine_handle<> await_suspend(Handle self) noexcept {
                    auto& p = self.promise();
                    if (p.parent) {
                        p.root->active = p.parent;
                        return p.parent;
                    }
                    return coro::noop_coroutine();
                }
                void await_resume() noexcept {}
            };
            return Resume{};
        }
        void return_void() {}
        void unhandled_exception();

        // Frames come from a pool so routines resumed every frame sit close in memory.
        static void* operator new(std::size_t size);
        static void operator delete(void* frame, std::size_t size) noexcept;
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
        auto& child = handle.promise();
        child.parent = awaiting;
        child.root = awaiting.promise().root;
        child.owner = child.root->owner;
        child.root->active = handle;
        return handle;
    }
    void await_resume() {
        if (handle && handle.promise().error) std::rethrow_exception(handle.promise().error);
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

// Suspends the awaiting routine's chain until a frame or a time. A time wait carries its
// delay; the scheduler, which has the clock at hand, turns it into the time to wake at.
struct RoutineAwaiter {
    WaitKind kind;
    double delay;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const noexcept {
        RoutineWait& wait = h.promise().root->wait;
        wait.kind = kind;
        wait.until = delay;
        wait.relative = kind == WaitKind::GameSeconds || kind == WaitKind::RealSeconds;
    }
    void await_resume() const noexcept {}
};

// Suspends the awaiting routine's chain until a condition holds (Until) or stops holding
// (While). The condition moves into the wait, so the awaiter holds nothing once suspended.
template <class Condition>
struct ConditionAwaiter {
    Condition condition;
    WaitKind kind = WaitKind::Until;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) noexcept {
        RoutineWait& wait = h.promise().root->wait;
        wait.kind = kind;
        wait.condition.Set(std::move(condition));
    }
    void await_resume() const noexcept {}
};

// Resumes in the next frame.
inline RoutineAwaiter NextFrame() {
    return RoutineAwaiter{WaitKind::NextFrame, 0};
}
// Resumes once `seconds` of game time have passed (frozen while the time scale is 0).
inline RoutineAwaiter WaitSeconds(float seconds) {
    return RoutineAwaiter{WaitKind::GameSeconds, seconds};
}
// Resumes once `seconds` of real time have passed.
inline RoutineAwaiter WaitRealSeconds(float seconds) {
    return RoutineAwaiter{WaitKind::RealSeconds, seconds};
}
// Checks once per frame and resumes when the predicate holds. g++ 12 releases the
// captures of a lambda written inside the co_await expression once too often, so pass a
// named lambda: `auto ready = [p] { ... }; co_await WaitUntil(ready);`.
template <class Predicate>
ConditionAwaiter<std::decay_t<Predicate>> WaitUntil(Predicate&& predicate) {
    return {std::forward<Predicate>(predicate), WaitKind::Until};
}
// Checks once per frame and resumes when the predicate no longer holds (the same note on
// lambdas applies).
template <class Predicate>
ConditionAwaiter<std::decay_t<Predicate>> WaitWhile(Predicate&& predicate) {
    return {std::forward<Predicate>(predicate), WaitKind::While};
}
