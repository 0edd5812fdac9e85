/*
 * Stamps each named event with the current frame and time, then passes it to the sink, if there is
 * one, and to the in-memory list.
 */
#include "platform/services/AnalyticsService.h"

#include <algorithm>

#include "platform/core/Engine.h"
#include "platform/core/Time.h"
#include "platform/services/AnalyticsError.h"
#include "platform/services/JsonLinesAnalyticsSink.h"

AnalyticsService::AnalyticsService(Engine& engine) {
    if (!engine.DataDirectory().empty())
        sink = std::make_unique<JsonLinesAnalyticsSink>(engine.DataDirectory() / "analytics.jsonl");
}

void AnalyticsService::LogEvent(const std::string& name) {
    if (name.empty()) throw AnalyticsError("an event needs a name");
    if (failure) throw AnalyticsError(*failure);
    AnalyticsEvent event{name, Time::frameCount(), Time::timeAsDouble()};
    // The sink comes first: if Write throws, the event never enters the list. The move below also
    // leaves the event unusable for a later write.
    if (sink) sink->Write(event);
    events.Push(std::move(event));
}

// Searches only the events still kept, so an old name can stop being found.
bool AnalyticsService::Logged(const std::string& name) const {
    return std::any_of(Events().begin(), Events().end(),
                       [&](const AnalyticsEvent& e) { return e.name == name; });
}
