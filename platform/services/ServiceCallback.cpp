/*
 * Shields the caller's loop: a std::exception from the callback ends here as one log line, and an
 * empty callback does nothing.
 */
#include "platform/services/ServiceCallback.h"

#include <exception>
#include <string>

#include "platform/core/Log.h"

void ServiceCallback::Run(std::string_view what, const std::function<void()>& callback) {
    if (!callback) return;
    try {
        callback();
    } catch (const std::exception& error) {
        Log::Error(std::string(what) + ": " + error.what());
    }
}
