/*
 * Sends named events to the analytics service and keeps its standard exceptions from reaching the
 * caller.
 */
#include "startup/CustomAnalytics.h"

#include <algorithm>
#include <exception>

#include "platform/core/Log.h"
#include "platform/services/Analytics.h"

void CustomAnalytics::logDesignEvent(std::string eventName) {
    // Changes the by-value copy: "Level 1 Start" becomes "Level_1_Start".
    std::replace(eventName.begin(), eventName.end(), ' ', '_');
    try {
        Analytics::LogEvent(eventName);
        Log::Info("Analytics: " + eventName);
    } catch (const std::exception& error) {
        Log::Warning(std::string("Analytics: Error in Analytics: ") + error.what());
    }
}
