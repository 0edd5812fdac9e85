/*
 * Holds delayed calls in a flat list in the order they were added and runs those that are due.
 * Cancelling only marks an entry; RunDue erases marked entries and those of destroyed owners after
 * its loop, so indexes stay valid while the calls run.
 */
#include "platform/core/InvokeScheduler.h"

#include <algorithm>

#include "platform/core/Behaviour.h"
#include "platform/core/Engine.h"
#include "platform/core/Time.h"

void InvokeScheduler::Add(Behaviour& owner, std::string_view operation, double due, float period) {
    entries.push_back(Entry{Ref<Behaviour>(&owner), &owner, std::string(operation), due, period});
}

void InvokeScheduler::Cancel(const Behaviour& owner) {
    for (Entry& entry : entries)
        if (entry.key == &owner) entry.cancelled = true;
}

void InvokeScheduler::Cancel(const Behaviour& owner, std::string_view operation) {
    for (Entry& entry : entries)
        if (entry.key == &owner && entry.operation == operation) entry.cancelled = true;
}

bool InvokeScheduler::Pending(const Behaviour& owner) const {
    // The address alone is not enough: an entry whose owner is gone does not count as pending.
    return std::any_of(entries.begin(), entries.end(),
                       [&](const Entry& e) { return e.key == &owner && !e.cancelled && e.owner; });
}

bool InvokeScheduler::Pending(const Behaviour& owner, std::string_view operation) const {
    return std::any_of(entries.begin(), entries.end(), [&](const Entry& e) {
        return e.key == &owner && !e.cancelled && e.owner && e.operation == operation;
    });
}

void InvokeScheduler::RunDue() {
    const double now = Time::timeAsDouble();
    Engine& engine = Engine::Current();
    // By index: a call may add invokes (they wait for a later frame).
    const size_t count = entries.size();
    for (size_t i = 0; i < count; ++i) {
        if (entries[i].cancelled || entries[i].due > now) continue;
        Behaviour* owner = entries[i].owner.Get();
        if (!owner) {
            entries[i].cancelled = true;
            continue;
        }
        // Copied because the call may add invokes, and a growing vector moves its entries.
        const std::string operation = entries[i].operation;
        // Settled before the call, so a cancel made by the called operation sticks. The period is
        // added to the due time, not to now, so repeats do not drift: due 1.0 with period 0.5
        // becomes 1.5 even when run at 1.02. After a long frame an entry still runs once per
        // RunDue and catches up over later frames.
        if (entries[i].period > 0)
            entries[i].due += entries[i].period;
        else
            entries[i].cancelled = true;
        engine.Guard(*owner, "an invoke", [&] { CallOperation(*owner, operation); });
    }
    std::erase_if(entries, [](const Entry& e) { return e.cancelled || !e.owner; });
}
