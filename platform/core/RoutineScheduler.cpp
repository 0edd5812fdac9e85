#include "platform/core/RoutineScheduler.h"

#include <algorithm>

#include "platform/core/Behaviour.h"
#include "platform/core/Engine.h"
#include "platform/core/Time.h"

RoutineScheduler::~RoutineScheduler() {
    for (Entry& entry : entries)
        if (entry.root) entry.root.destroy();
}

// Resumes the innermost routine of the chain up to its next wait or its end.
[[gnu::always_inline]] inline void RoutineScheduler::Resume(size_t index, double time,
                                                            double unscaledTime) {
    const Routine::Handle root = entries[index].root;
    entries[index].running = true;
    entries[index].chain->active.resume();
    Entry& after = entries[index];  // the list may have grown meanwhile
    after.running = false;
    if (root.done() || after.stopped) {
        End(after);
        return;
    }
    RoutineWait& wait = after.chain->wait;
    if (wait.relative) {
        wait.until += wait.kind == WaitKind::GameSeconds ? time : unscaledTime;
        wait.relative = false;
    }
}

RoutineHandle RoutineScheduler::Start(Behaviour& owner, Routine routine) {
    Routine::Handle root = routine.Release();
    if (!root) return 0;
    auto chain = std::make_unique<RoutineChain>();
    chain->active = root;
    chain->owner = &owner;
    root.promise().chain = chain.get();
    const RoutineHandle id = nextId++;
    entries.push_back(Entry{id, root, std::move(chain), &owner, Time::frameCount()});
    owner.routineIds.push_back(id);
    Resume(entries.size() - 1, Time::timeAsDouble(), Time::unscaledTimeAsDouble());
    return id;
}

bool RoutineScheduler::WaitOver(const RoutineWait& wait, double time, double unscaledTime) {
    switch (wait.kind) {
        case WaitKind::None:
        case WaitKind::NextFrame:
            return true;
        case WaitKind::GameSeconds:
            return time >= wait.until;
        case WaitKind::RealSeconds:
            return unscaledTime >= wait.until;
        case WaitKind::Until:
            return wait.condition.Holds();
        case WaitKind::While:
            return !wait.condition.Holds();
    }
    return true;
}

void RoutineScheduler::ResumeDue() {
    const int frame = Time::frameCount();
    const double time = Time::timeAsDouble(), unscaledTime = Time::unscaledTimeAsDouble();
    // Routines started during this pass wait for the next frame: only the first `count`.
    const size_t count = entries.size();
    for (size_t i = 0; i < count; ++i) {
        const Entry& entry = entries[i];
        if (entry.stopped || entry.startFrame >= frame) continue;
        const RoutineWait& wait = entry.chain->wait;
        switch (wait.kind) {
            case WaitKind::None:
            case WaitKind::NextFrame:
                break;
            case WaitKind::GameSeconds:
                if (time < wait.until) continue;
                break;
            case WaitKind::RealSeconds:
                if (unscaledTime < wait.until) continue;
                break;
            default:
                if (!ConditionHolds(i, wait, time, unscaledTime)) continue;
        }
        Resume(i, time, unscaledTime);
    }
    Reap();
}

bool RoutineScheduler::ConditionHolds(size_t index, const RoutineWait& wait, double time,
                                      double unscaledTime) {
    try {
        return WaitOver(wait, time, unscaledTime);
    } catch (const std::exception& error) {
        Entry& entry = entries[index];
        Engine::Current().ReportHookError(*entry.owner, "a routine's wait condition", error.what());
        Stop(*entry.owner, entry.id);
        return false;
    }
}

RoutineScheduler::Entry* RoutineScheduler::Find(RoutineHandle handle) {
    // Ids grow with every start and reaping keeps the order, so the list stays sorted.
    auto at = std::lower_bound(entries.begin(), entries.end(), handle,
                               [](const Entry& e, RoutineHandle id) { return e.id < id; });
    return at != entries.end() && at->id == handle ? &*at : nullptr;
}

void RoutineScheduler::End(Entry& entry) {
    entry.root.destroy();
    entry.root = {};
    entry.chain.reset();  // releases what the wait's condition holds
    entry.stopped = true;
    std::erase(entry.owner->routineIds, entry.id);
    needsReap = true;
}

void RoutineScheduler::Stop(Behaviour& owner, RoutineHandle handle) {
    Entry* entry = Find(handle);
    if (!entry || entry->owner != &owner || !entry->root) return;
    entry->stopped = true;
    if (!entry->running) End(*entry);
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
