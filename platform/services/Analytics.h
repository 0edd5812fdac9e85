#pragma once
// Analytics: named design events for the analytics service.
#include <string>

class Analytics {
public:
    // Reports the event `name` with no parameters; throws AnalyticsError on failure.
    static void LogEvent(const std::string& name);
};
