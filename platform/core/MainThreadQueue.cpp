/*
 * Collects callbacks under a mutex and runs them on whichever thread calls Drain.
 */
#include "platform/core/MainThreadQueue.h"

#include <exception>
#include <string>

#include "platform/core/Log.h"

void MainThreadQueue::Post(std::function<void()> callback) {
    std::lock_guard lock(mutex);
    pending.push_back(std::move(callback));
}

void MainThreadQueue::Drain() {
    std::vector<std::function<void()>> batch;
    {
        std::lock_guard lock(mutex);
        // Taking the batch out lets callbacks run without the lock, so one may call Post without
        // deadlocking; its addition waits for the next Drain.
        batch.swap(pending);
    }
    for (auto& callback : batch) {
        try {
            callback();
        } catch (const std::exception& error) {
            Log::Error(std::string("A queued callback failed: ") + error.what());
        }
    }
}

bool MainThreadQueue::Empty() const {
    std::lock_guard lock(mutex);
    return pending.empty();
}
