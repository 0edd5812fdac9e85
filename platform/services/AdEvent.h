#pragma once
#include <functional>
#include <vector>

#include "platform/services/ServiceCallback.h"

// An ad event the game subscribes to with `+=`; the ad network raises it on the game
// thread in frame step 2. A handler that throws is logged and the others still run.
template <class... Args>
class AdEvent {
public:
    using Handler = std::function<void(const Args&...)>;

    AdEvent& operator+=(Handler handler) {
        if (handler) handlers.push_back(std::move(handler));
        return *this;
    }
    void Clear() { handlers.clear(); }
    bool Empty() const { return handlers.empty(); }
    // Used by the ad network.
    void Raise(const Args&... args) const {
        auto snapshot = handlers;  // a handler may subscribe more handlers
        for (const Handler& handler : snapshot)
            ServiceCallback::Run("Ad event handler", [&] { handler(args...); });
    }

private:
    std::vector<Handler> handlers;
};
