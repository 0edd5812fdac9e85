/*
 * Keeps behaviours in one sorted list per frame hook and walks each list by index when its phase
 * runs. Removing a behaviour nulls its slot instead of erasing it, so positions hold while a hook
 * is running. Behaviours added during a phase wait in deferredAdds and join the lists when that
 * phase ends. Compact erases the nulled slots, which shifts entries, so it belongs between phases
 * and not inside a hook.
 */
#include "platform/core/FrameLists.h"

#include <algorithm>

#include "platform/core/Behaviour.h"
#include "platform/core/Engine.h"

namespace {
// Order decides first and sequence breaks ties: order 0 with sequence 9 goes before order 5 with
// sequence 2.
bool Before(int order, uint64_t sequence, int otherOrder, uint64_t otherSequence) {
    return order != otherOrder ? order < otherOrder : sequence < otherSequence;
}
}  // namespace

void FrameLists::QueueStart(Behaviour& behaviour) {
    starts.push_back(&behaviour);
}

// The swap leaves an empty queue behind, so a behaviour queued while the caller works through the
// batch waits for the next take.
std::vector<Behaviour*> FrameLists::TakeStarts() {
    std::vector<Behaviour*> batch;
    batch.swap(starts);
    return batch;
}

void FrameLists::Insert(List& list, Behaviour& behaviour) {
    const int order = behaviour.GetType().executionOrder;
    const uint64_t sequence = behaviour.Sequence();
    auto at = std::upper_bound(list.begin(), list.end(), Entry{order, sequence, nullptr},
                               [](const Entry& a, const Entry& b) {
                                   return Before(a.order, a.sequence, b.order, b.sequence);
                               });
    list.insert(at, Entry{order, sequence, &behaviour});
}

void FrameLists::Erase(List& list, Behaviour& behaviour) {
    const int order = behaviour.GetType().executionOrder;
    const uint64_t sequence = behaviour.Sequence();
    auto at = std::lower_bound(list.begin(), list.end(), Entry{order, sequence, nullptr},
                               [](const Entry& a, const Entry& b) {
                                   return Before(a.order, a.sequence, b.order, b.sequence);
                               });
    if (at != list.end() && at->behaviour == &behaviour) at->behaviour = nullptr;
}

void FrameLists::Add(Behaviour& behaviour) {
    // Inserting now would shift entries under the running loop, which could then call one
    // behaviour twice.
    if (running) {
        deferredAdds.push_back(&behaviour);
        return;
    }
    if (!(behaviour.skipPhases & Behaviour::kSkipUpdate)) Insert(update, behaviour);
    if (!(behaviour.skipPhases & Behaviour::kSkipLateUpdate)) Insert(lateUpdate, behaviour);
    if (!(behaviour.skipPhases & Behaviour::kSkipFixedUpdate)) Insert(fixedUpdate, behaviour);
}

void FrameLists::Remove(Behaviour& behaviour) {
    Erase(update, behaviour);
    Erase(lateUpdate, behaviour);
    Erase(fixedUpdate, behaviour);
    std::erase(starts, &behaviour);
    // A behaviour added and removed within the same phase must leave here too, or Run would add a
    // dangling pointer afterwards.
    std::erase(deferredAdds, &behaviour);
    holes = true;
}

// Pass a single flag: each comparison tests for equality. The flag stays in skipPhases, so a later
// Add skips that list as well.
void FrameLists::DropFromPhase(Behaviour& behaviour, uint8_t phaseFlag) {
    behaviour.skipPhases |= phaseFlag;
    if (phaseFlag == Behaviour::kSkipUpdate) Erase(update, behaviour);
    if (phaseFlag == Behaviour::kSkipLateUpdate) Erase(lateUpdate, behaviour);
    if (phaseFlag == Behaviour::kSkipFixedUpdate) Erase(fixedUpdate, behaviour);
    holes = true;
}

template <class Call>
void FrameLists::Run(List& list, const char* hook, Call call) {
    Engine& engine = Engine::Current();
    running = true;
    // The slot is read afresh at each step, so a behaviour removed by an earlier hook in this
    // phase is skipped.
    for (size_t i = 0, n = list.size(); i < n; ++i) {
        if (Behaviour* b = list[i].behaviour) engine.Guard(*b, hook, [&] { call(*b); });
    }
    // Must be cleared before the adds below, or Add would defer them again.
    running = false;
    if (!deferredAdds.empty()) {
        std::vector<Behaviour*> adds;
        adds.swap(deferredAdds);
        for (Behaviour* b : adds) Add(*b);
    }
}

void FrameLists::RunUpdate() {
    Run(update, "Update", [](Behaviour& b) { b.Update(); });
}

void FrameLists::RunLateUpdate() {
    Run(lateUpdate, "LateUpdate", [](Behaviour& b) { b.LateUpdate(); });
}

void FrameLists::RunFixedUpdate() {
    Run(fixedUpdate, "FixedUpdate", [](Behaviour& b) { b.FixedUpdate(); });
}

void FrameLists::Compact() {
    if (!holes) return;
    for (List* list : {&update, &lateUpdate, &fixedUpdate})
        std::erase_if(*list, [](const Entry& e) { return e.behaviour == nullptr; });
    holes = false;
}
