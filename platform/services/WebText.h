#pragma once
// WebText: asynchronous text downloads (a policy text, a notice). Replies arrive on the
// game thread in a later frame; with no network they fail with the error "no network".
#include <functional>
#include <memory>
#include <string>

#include "platform/services/WebTextRequest.h"
#include "platform/services/WebTextResult.h"

class WebText {
public:
    // Downloads `url` and calls `done` with the result in a later frame.
    static void Get(const std::string& url, std::function<void(const WebTextResult&)> done);
    // Downloads `url`; the returned request turns done in a later frame.
    static std::shared_ptr<const WebTextRequest> Send(const std::string& url);
};
