/*
 * Keeps an ordered list of calls, each a plain listener or an operation looked up by name on a
 * target object, and runs them in the order they were added.
 */
#include "platform/core/EventList.h"

#include "platform/core/Log.h"
#include "platform/core/Object.h"
#include "platform/core/TypeInfo.h"

void EventList::AddDynamicCall(Ref<Object> target, std::string operation) {
    EventCall call;
    call.target = std::move(target);
    call.operation = std::move(operation);
    // Makes Invoke hand over the event's own value in place of the stored arguments.
    call.passEventValue = true;
    calls.push_back(std::move(call));
}

void EventList::AddListener(std::function<void()> listener) {
    EventCall call;
    call.listener = std::move(listener);
    calls.push_back(std::move(call));
}

void EventList::Invoke() const {
    // Calls that take the event's value receive a default-constructed one.
    Invoke(Value{});
}

void EventList::Invoke(const Value& eventValue) const {
    // Copy: a call may change the list it belongs to.
    const std::vector<EventCall> snapshot = calls;
    for (const EventCall& call : snapshot) {
        // A listener takes precedence over a target and never sees the event value.
        if (call.listener) {
            call.listener();
            continue;
        }
        Object* target = call.target.Get();
        // A lost target is logged and skipped; the remaining calls still run.
        if (!target) {
            Log::Error("An event call to '" + call.operation +
                       "' has no target (missing or destroyed)");
            continue;
        }
        if (call.passEventValue) {
            const Value args[] = {eventValue};
            CallOperation(*target, call.operation, args);
        } else {
            CallOperation(*target, call.operation, call.args);
        }
    }
}
