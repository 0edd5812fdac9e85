#pragma once
#include <string>

#include "platform/services/WebTextResult.h"

// One download in flight; a routine can wait on isDone() and then read result().
class WebTextRequest {
public:
    explicit WebTextRequest(std::string url) : address(std::move(url)) {}
    const std::string& url() const { return address; }
    bool isDone() const { return done; }
    // The answer; empty and not ok until isDone().
    const WebTextResult& result() const { return answer; }
    // Called by the service on the game thread.
    void Complete(WebTextResult value) {
        answer = std::move(value);
        done = true;
    }

private:
    std::string address;
    WebTextResult answer;
    bool done = false;
};
