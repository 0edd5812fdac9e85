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
#include <utility>
#include "platform/core/Coroutine.h"

class Behaviour;

using RoutineHandle = uint64_t;

enum class WaitKind { None, NextFrame, GameSeconds, RealSeconds, Until, While };

struct RoutineWait {
    WaitKind kind = WaitKind::None;
    double until = 0;                 // game or real time, by kind
    bool relative = false;            // `until` still holds the delay: the scheduler adds the time
    std::function<bool()> predicate;  // read only while kind is Until or While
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
// (While).
struct ConditionAwaiter {
    std::function<bool()> predicate;
    WaitKind kind = WaitKind::Until;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) noexcept {
        RoutineWait& wait = h.promise().root->wait;
        wait.kind = kind;
        wait.predicate = std::move(predicate);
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
ConditionAwaiter WaitUntil(std::function<bool()> predicate);
// Checks once per frame and resumes when the predicate no longer holds (the same note on
// lambdas applies).
ConditionAwaiter WaitWhile(std::function<bool()> predicate);
