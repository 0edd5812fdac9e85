#pragma once
// Callbacks that services raise are queued here and delivered by the engine at the
// start of a frame (after time advances), so only the game thread touches game state.
#include <functional>
#include <mutex>
#include <vector>

class MainThreadQueue {
public:
    // Thread-safe: may be called from any thread.
    void Post(std::function<void()> callback);
    // Runs every callback queued before the call, in order; callbacks queued meanwhile wait.
    void Drain();
    bool Empty() const;

private:
    mutable std::mutex mutex;
    std::vector<std::function<void()>> pending;
};
