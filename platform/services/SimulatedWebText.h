#pragma once
#include <map>
#include <string>
#include <vector>

#include "platform/services/WebTextSource.h"

// Offline downloads: a scripted map of URL -> body or error; every other URL fails with
// "no network". Replies come a set number of frames after the request (at least one).
class SimulatedWebText : public WebTextSource {
public:
    void Start(const std::string& url, Reply reply) override;
    void Tick() override;

    // Serves `body` for `url` from now on.
    void Serve(const std::string& url, std::string body);
    // Fails `url` with `error` from now on.
    void Fail(const std::string& url, std::string error);
    // Frames between a request and its reply; values below 1 count as 1.
    void SetLatencyFrames(int frames) { latencyFrames = frames; }
    // Every URL requested so far, oldest first.
    const std::vector<std::string>& Requested() const { return requested; }

private:
    struct Pending {
        int remaining;
        std::string url;
        Reply reply;
    };

    WebTextResult Answer(const std::string& url) const;

    std::map<std::string, WebTextResult> scripted;
    std::vector<Pending> pending;
    std::vector<std::string> requested;
    int latencyFrames = 1;
};
