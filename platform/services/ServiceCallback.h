#pragma once
#include <functional>
#include <string_view>

// Runs a game callback handed to a service. A callback that throws is logged at error
// level under `what` and the delivery of the others goes on.
class ServiceCallback {
public:
    static void Run(std::string_view what, const std::function<void()>& callback);
};
