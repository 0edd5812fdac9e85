/*
 * Forwards events to the current engine's AnalyticsService; its AnalyticsError reaches the caller.
 */
#include "platform/services/Analytics.h"

#include "platform/core/Engine.h"
#include "platform/services/AnalyticsService.h"

void Analytics::LogEvent(const std::string& name) {
    Engine::Current().Module<AnalyticsService>().LogEvent(name);
}
