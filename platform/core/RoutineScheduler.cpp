#include "platform/core/RoutineScheduler.h"

#include <algorithm>
#include <limits>

#include "platform/core/Behaviour.h"
#include "platform/core/Engine.h"
#include "platform/core/Time.h"

RoutineScheduler::~RoutineScheduler() {
    for (Entry& entry : entries)
        if (entry.root) entry.root.destroy();
}

// Resumes the innermost routine of the chain up to its next wait or its end.
[[gnu::always_inline]] inline void RoutineScheduler::Resume(size_t index) {
    RoutineChain& chain = *entries[index].chain;
    entries[index].running = true;
    runningChain = &chain;
    chain.active.resume();
    Entry& after = entries[index];  // the list may have grown meanwhile
    after.running = false;
    if (chain.over) End(after);
}

RoutineHandle RoutineScheduler::Start(Behaviour& owner, Routine routine) {
    Routine::Handle root = routine.Release();
    if (!root) return 0;
    auto chain = std::make_unique<RoutineChain>();
    chain->active = root;
    chain->owner = &owner;
    const RoutineHandle id = nextId++;
    entries.push_back(Entry{id, root, std::move(chain), Time::frameCount() + 1});
    owner.routineIds.push_back(id);
    routineClock = {Time::timeAsDouble(), Time::unscaledTimeAsDouble()};
    // A routine may start another: the one that did goes on in its own chain.
    RoutineChain* const starter = runningChain;
    Resume(entries.size() - 1);
    runningChain = starter;
    return id;
}

// Checked in the frame's pass itself, so a wait that is over costs no call.
[[gnu::always_inline]] inline bool RoutineScheduler::WaitOver(size_t index, RoutineWait& wait,
                                                              double time, double unscaledTime) {
    // Most routines wait a frame, so that is the first test, not a branch of a switch.
    if (wait.kind == WaitKind::NextFrame) [[likely]]
        return true;
    if (wait.kind == WaitKind::GameSeconds) return time >= wait.until;
    if (wait.kind == WaitKind::RealSeconds) return unscaledTime >= wait.until;
    try {
        return wait.condition.Over();
    } catch (const std::exception& error) {
        return ConditionFailed(index, error);
    }
}

void RoutineScheduler::ResumeDue() {
    const int frame = Time::frameCount();
    const double time = Time::timeAsDouble(), unscaledTime = Time::unscaledTimeAsDouble();
    routineClock = {time, unscaledTime};
    // Routines started during this pass wait for the next frame: only the first `count`.
    const size_t count = entries.size();
    for (size_t i = 0; i < count; ++i) {
        Entry& entry = entries[i];
        if (entry.firstFrame > frame || !WaitOver(i, entry.chain->wait, time, unscaledTime))
            continue;
        Resume(i);
    }
    Reap();
}

// A condition that throws stops its routine.
bool RoutineScheduler::ConditionFailed(size_t index, const std::exception& error) {
    const Entry& entry = entries[index];
    Behaviour& owner = *entry.chain->owner;
    Engine::Current().ReportHookError(owner, "a routine's wait condition", error.what());
    Stop(owner, entry.id);
    return false;
}

RoutineScheduler::Entry* RoutineScheduler::Find(RoutineHandle handle) {
    // Ids grow with every start and reaping keeps the order, so the list stays sorted.
    auto at = std::lower_bound(entries.begin(), entries.end(), handle,
                               [](const Entry& e, RoutineHandle id) { return e.id < id; });
    return at != entries.end() && at->id == handle ? &*at : nullptr;
}

void RoutineScheduler::End(Entry& entry) {
    if (entry.chain->error) ReportFailure(entry);
    entry.root.destroy();
    entry.root = {};
    std::erase(entry.chain->owner->routineIds, entry.id);
    entry.chain.reset();
    entry.firstFrame = std::numeric_limits<int>::max();
    needsReap = true;
}

void RoutineScheduler::ReportFailure(const Entry& entry) {
    try {
        std::rethrow_exception(entry.chain->error);
    } catch (const std::exception& e) {
        Engine::Current().ReportHookError(*entry.chain->owner, "a routine", e.what());
    } catch (...) {
        Engine::Current().ReportHookError(*entry.chain->owner, "a routine", "unknown error");
    }
}

void RoutineScheduler::Stop(Behaviour& owner, RoutineHandle handle) {
    Entry* entry = Find(handle);
    if (!entry || !entry->root || entry->chain->owner != &owner) return;
    if (entry->running)
        entry->chain->over = true;
    else
        End(*entry);
}

void RoutineScheduler::StopAll(Behaviour& owner) {
    const std::vector<RoutineHandle> ids = owner.routineIds;
    for (RoutineHandle id : ids) Stop(owner, id);
}

void RoutineScheduler::Reap() {
    if (!needsReap) return;
    std::erase_if(entries, [](const Entry& entry) { return !entry.root; });
    needsReap = false;
}
