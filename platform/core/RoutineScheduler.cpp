#include "platform/core/RoutineScheduler.h"

#include <algorithm>

#include "platform/core/Behaviour.h"
#include "platform/core/Engine.h"
#include "platform/core/Time.h"

RoutineScheduler::~RoutineScheduler() {
    for (Entry& entry : entries)
        if (entry.root) entry.root.destroy();
}

RoutineHandle RoutineScheduler::Start(Behaviour& owner, Routine routine) {
    Routine::Handle root = routine.Release();
    if (!root) return 0;
    auto& promise = root.promise();
    promise.root = &promise;
    promise.owner = &owner;
    promise.active = root;
    const RoutineHandle id = nextId++;
    entries.push_back(Entry{id, root, &owner, Time::frameCount()});
    Resume(entries.back());
    return id;
}

bool RoutineScheduler::Ready(const Entry& entry) {
    if (entry.suspendedFrame >= Time::frameCount()) return false;
    const RoutineWait& wait = entry.root.promise().wait;
    switch (wait.kind) {
        case WaitKind::None:
        case WaitKind::NextFrame:
            return true;
        case WaitKind::GameSeconds:
            return Time::timeAsDouble() >= wait.until;
        case WaitKind::RealSeconds:
            return Time::unscaledTimeAsDouble() >= wait.until;
        case WaitKind::Until:
            return wait.predicate && wait.predicate();
    }
    return true;
}

// Resumes the innermost routine of the chain; returns false when the chain has ended.
bool RoutineScheduler::Resume(Entry& entry) {
    const size_t index = static_cast<size_t>(&entry - entries.data());
    Routine::Handle root = entry.root;
    entry.running = true;
    root.promise().wait = RoutineWait{};
    root.promise().active.resume();
    Entry& after = entries[index];  // the list may have grown meanwhile
    after.running = false;
    after.suspendedFrame = Time::frameCount();
    if (root.done() || after.stopped) {
        root.destroy();
        after.root = {};
        needsReap = true;
        return false;
    }
    return true;
}

void RoutineScheduler::ResumeDue() {
    for (size_t i = 0; i < entries.size(); ++i) {
        if (!entries[i].root || entries[i].stopped) continue;
        bool ready = false;
        try {
            ready = Ready(entries[i]);
        } catch (const std::exception& error) {
            Engine::Current().ReportHookError(*entries[i].owner, "a routine's wait condition",
                                              error.what());
            Stop(*entries[i].owner, entries[i].id);
            continue;
        }
        if (ready) Resume(entries[i]);
    }
    Reap();
}

void RoutineScheduler::Stop(Behaviour& owner, RoutineHandle handle) {
    for (Entry& entry : entries) {
        if (entry.id != handle || entry.owner != &owner || !entry.root) continue;
        entry.stopped = true;
        if (!entry.running) {
            entry.root.destroy();
            entry.root = {};
            needsReap = true;
        }
    }
}

void RoutineScheduler::StopAll(Behaviour& owner) {
    for (Entry& entry : entries)
        if (entry.owner == &owner && entry.root) Stop(owner, entry.id);
}

void RoutineScheduler::Reap() {
    if (!needsReap) return;
    std::erase_if(entries, [](const Entry& entry) { return !entry.root; });
    needsReap = false;
}
