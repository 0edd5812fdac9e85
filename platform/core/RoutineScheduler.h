#pragma once
// RoutineScheduler: the routines in flight, each a chain of nested coroutines with one
// wait. Resumed in frame step 6 once their wait is over, never in the frame they
// suspended. Stopping a running routine is deferred until it suspends.
#include <cstdint>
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
    struct Entry {
        RoutineHandle id;
        Routine::Handle root;
        Behaviour* owner;
        int suspendedFrame;
        bool running = false;
        bool stopped = false;
    };
    static bool Ready(const Entry& entry);
    bool Resume(Entry& entry);
    void Reap();

    std::vector<Entry> entries;
    RoutineHandle nextId = 1;
    bool needsReap = false;
};
