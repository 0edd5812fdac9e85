#pragma once
// RoutineScheduler: the routines in flight, each a chain of nested coroutines with one
// wait. Resumed in frame step 6 once their wait is over, never in the frame they
// suspended. Stopping a running routine is deferred until it suspends.
#include <cstdint>
#include <exception>
#include <memory>
#include <vector>

#include "platform/core/Routine.h"

class Behaviour;

class RoutineScheduler {
public:
    ~RoutineScheduler();
    RoutineHandle Start(Behaviour& owner, Routine routine);
    void Stop(Behaviour& owner, RoutineHandle handle);
    void StopAll(Behaviour& owner);
    void ResumeDue();
    size_t Count() const { return entries.size(); }

private:
    // The frame's pass reads these one after another.
    struct Entry {
        RoutineHandle id;
        Routine::Handle root;  // null once ended: the entry goes at the next reap
        std::unique_ptr<RoutineChain> chain;
        int firstFrame;        // never resumed in the frame it started; never once ended
        bool running = false;  // a stop while running takes effect when it suspends
    };
    static_assert(sizeof(Entry) <= 32);  // so the index scales by a shift
    bool WaitOver(size_t index, RoutineWait& wait, double time, double unscaledTime);
    bool ConditionFailed(size_t index, const std::exception& error);
    void Resume(size_t index);
    void Reap();
    Entry* Find(RoutineHandle handle);
    void End(Entry& entry);
    void ReportFailure(const Entry& entry);

    std::vector<Entry> entries;
    RoutineHandle nextId = 1;
    bool needsReap = false;
};
