/*
 * Holds each request for a number of frames, then replies from a scripted table. The table is read
 * when the reply falls due, so Serve or Fail can still change a request in flight.
 */
#include "platform/services/SimulatedWebText.h"

#include <algorithm>

void SimulatedWebText::Start(const std::string& url, Reply reply) {
    requested.push_back(url);
    // Latency is fixed here; later changes affect new requests only.
    pending.push_back({std::max(1, latencyFrames), url, std::move(reply)});
}

void SimulatedWebText::Tick() {
    std::vector<Pending> due;
    for (auto it = pending.begin(); it != pending.end();) {
        if (--it->remaining <= 0) {
            due.push_back(std::move(*it));
            it = pending.erase(it);
        } else {
            ++it;
        }
    }
    // Runs after the loop because a reply may call Start, which appends to pending.
    for (Pending& request : due) request.reply(Answer(request.url));
}

void SimulatedWebText::Serve(const std::string& url, std::string body) {
    scripted[url] = WebTextResult{true, std::move(body), ""};
}

void SimulatedWebText::Fail(const std::string& url, std::string error) {
    scripted[url] = WebTextResult{false, "", std::move(error)};
}

WebTextResult SimulatedWebText::Answer(const std::string& url) const {
    auto found = scripted.find(url);
    if (found != scripted.end()) return found->second;
    return WebTextResult{false, "", "no network"};
}
