#pragma once
// Analytics service: design events by name. Each event goes to the sink and, once the
// sink took it, to the in-memory list, which keeps the newest kKeptEvents. Default sink: JSON lines
// appended to <data dir>/analytics.jsonl (memory only when the engine has no data directory).
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/BoundedList.h"
#include "platform/core/EngineModule.h"
#include "platform/services/AnalyticsEvent.h"
#include "platform/services/AnalyticsSink.h"

class Engine;

class AnalyticsService : public EngineModule {
public:
    explicit AnalyticsService(Engine& engine);

    // Reports an event; throws AnalyticsError when it cannot be recorded.
    void LogEvent(const std::string& name);
    static constexpr size_t kKeptEvents = 10'000;

    // Events recorded so far and still kept, oldest first.
    const std::vector<AnalyticsEvent>& Events() const { return events.Items(); }
    const BoundedList<AnalyticsEvent>& Recorded() const { return events; }
    bool Logged(const std::string& name) const;
    // Replaces the sink; null keeps events in memory only.
    void SetSink(std::unique_ptr<AnalyticsSink> replacement) { sink = std::move(replacement); }
    // Makes every report fail with `reason` until cleared with nothing.
    void SetFailure(std::optional<std::string> reason) { failure = std::move(reason); }

private:
    std::unique_ptr<AnalyticsSink> sink;
    BoundedList<AnalyticsEvent> events{kKeptEvents};
    std::optional<std::string> failure;
};
