#include "platform/core/Routine.h"

#include "platform/core/Behaviour.h"
#include "platform/core/Engine.h"
#include "platform/core/Time.h"

void Routine::promise_type::unhandled_exception() {
    if (root != this) {
        error = std::current_exception();  // the awaiting routine rethrows it
        return;
    }
    Engine* engine = Engine::TryCurrent();
    if (!engine || !owner) return;
    try {
        std::rethrow_exception(std::current_exception());
    } catch (const std::exception& e) {
        engine->ReportHookError(*owner, "a routine", e.what());
    } catch (...) {
        engine->ReportHookError(*owner, "a routine", "unknown error");
    }
}

RoutineAwaiter NextFrame() {
    return RoutineAwaiter{RoutineWait{WaitKind::NextFrame, 0, {}}};
}

RoutineAwaiter WaitSeconds(float seconds) {
    return RoutineAwaiter{RoutineWait{WaitKind::GameSeconds, Time::timeAsDouble() + seconds, {}}};
}

RoutineAwaiter WaitRealSeconds(float seconds) {
    return RoutineAwaiter{
        RoutineWait{WaitKind::RealSeconds, Time::unscaledTimeAsDouble() + seconds, {}}};
}

RoutineAwaiter WaitUntil(std::function<bool()> predicate) {
    return RoutineAwaiter{RoutineWait{WaitKind::Until, 0, std::move(predicate)}};
}
