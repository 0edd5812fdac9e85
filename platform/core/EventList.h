#pragma once
// EventList: an ordered list of calls a scene binds to an event (a button click, a
// toggle change, an animation event, a death event). Each call names a target object,
// one of its bound operations and fixed arguments; code listeners may be added too.
#include <functional>
#include <string>
#include <vector>

#include "platform/core/Value.h"

struct EventCall {
    Ref<Object> target;
    std::string operation;
    std::vector<Value> args;
    bool passEventValue = false;  // the event's own value (a slider's) is the argument
    std::function<void()> listener;
};

class EventList {
public:
    template <class... Args>
    void AddCall(Ref<Object> target, std::string operation, Args... args) {
        EventCall call;
        call.target = std::move(target);
        call.operation = std::move(operation);
        call.args = {MakeValue(args)...};
        calls.push_back(std::move(call));
    }
    // A call that receives the event's value (slider value, toggle state).
    void AddDynamicCall(Ref<Object> target, std::string operation);
    void AddListener(std::function<void()> listener);
    // Runs every call in order; a destroyed target or an unknown operation logs an error.
    void Invoke() const;
    void Invoke(const Value& eventValue) const;
    const std::vector<EventCall>& Calls() const { return calls; }
    size_t size() const { return calls.size(); }
    bool empty() const { return calls.empty(); }
    void Clear() { calls.clear(); }

private:
    std::vector<EventCall> calls;
};
