#pragma once
// Web text download service: a request goes to the source at once; its reply is
// delivered to the game in frame step 2 of a later frame, never inside the request.
// Offline default: SimulatedWebText (no network unless a URL is scripted).
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "platform/core/EngineModule.h"
#include "platform/services/WebTextResult.h"
#include "platform/services/WebTextSource.h"

class SimulatedWebText;

class WebTextService : public EngineModule {
public:
    using Callback = std::function<void(const WebTextResult&)>;
    WebTextService();
    ~WebTextService() override;

    // Starts a download; `done` runs on the game thread in step 2 of a later frame.
    void Get(const std::string& url, Callback done);
    void DeliverCallbacks() override;
    // Replaces the source; replies of the old one still in flight are dropped.
    void SetSource(std::unique_ptr<WebTextSource> source);
    WebTextSource& Source() { return *source; }
    // The scripted default; throws std::logic_error when another source is installed.
    SimulatedWebText& Simulation();

private:
    struct Arrived {
        std::string url;
        WebTextResult result;
        Callback done;
    };

    std::mutex inboxMutex;
    std::vector<Arrived> inbox;
    int generation = 0;  // bumped on SetSource so stale replies are ignored
    std::unique_ptr<WebTextSource> source;
};
