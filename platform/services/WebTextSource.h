#pragma once
#include <functional>
#include <string>

#include "platform/services/WebTextResult.h"

// Where text downloads come from. WebTextService brings every reply to the game thread.
class WebTextSource {
public:
    using Reply = std::function<void(WebTextResult)>;
    virtual ~WebTextSource() = default;
    // Starts downloading `url`; `reply` runs exactly once, from any thread, even inside
    // this call. A source with threads must stop them in its destructor.
    virtual void Start(const std::string& url, Reply reply) = 0;
    // Frame step 2 on the game thread, before replies are delivered.
    virtual void Tick() {}
};
