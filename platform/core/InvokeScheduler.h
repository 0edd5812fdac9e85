#pragma once
// InvokeScheduler: calls by name after a delay, or repeated, in game time.
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Ref.h"

class Behaviour;

class InvokeScheduler {
public:
    void Add(Behaviour& owner, std::string_view operation, double due, float period);
    void Cancel(const Behaviour& owner);
    void Cancel(const Behaviour& owner, std::string_view operation);
    bool Pending(const Behaviour& owner) const;
    bool Pending(const Behaviour& owner, std::string_view operation) const;
    // Frame step 6: runs every invoke that is due.
    void RunDue();

private:
    struct Entry {
        Ref<Behaviour> owner;
        const Behaviour* key;
        std::string operation;
        double due;
        float period;  // <= 0: once
        bool cancelled = false;
    };
    std::vector<Entry> entries;
};
