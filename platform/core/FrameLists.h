#pragma once
// FrameLists: the behaviours the frame loop calls, kept sorted by execution order then
// creation order. Removal leaves a hole that the next compaction closes, so hooks may
// enable, disable or destroy behaviours while a phase runs.
#include <cstdint>
#include <vector>

class Behaviour;

class FrameLists {
public:
    // Waits for its Start in the next frame step 3.
    void QueueStart(Behaviour& behaviour);
    // Enters the Update, LateUpdate and FixedUpdate lists (those it overrides).
    void Add(Behaviour& behaviour);
    // Leaves every list and the start queue.
    void Remove(Behaviour& behaviour);
    // Leaves one phase's list for good (its type does not override that hook).
    void DropFromPhase(Behaviour& behaviour, uint8_t phaseFlag);

    std::vector<Behaviour*> TakeStarts();
    bool HasStarts() const { return !starts.empty(); }
    void RunUpdate();
    void RunLateUpdate();
    void RunFixedUpdate();
    void Compact();

private:
    struct Entry {
        int order;
        uint64_t sequence;
        Behaviour* behaviour;
    };
    using List = std::vector<Entry>;
    static void Insert(List& list, Behaviour& behaviour);
    static void Erase(List& list, Behaviour& behaviour);
    template <class Call>
    void Run(List& list, const char* hook, Call call);

    List update, lateUpdate, fixedUpdate;
    std::vector<Behaviour*> starts;
    std::vector<Behaviour*> deferredAdds;  // added while a phase runs; joins after it
    bool holes = false;
    bool running = false;
};
