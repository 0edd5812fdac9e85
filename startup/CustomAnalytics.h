#pragma once
// CustomAnalytics: the game's one door to the analytics service. Event names may be
// written with spaces; the service gets them with underscores. A failed report is
// logged and swallowed, so analytics can never break a game flow.
#include <string>

class CustomAnalytics {
public:
    // Reports the design event `eventName` (spaces become "_") and logs "Analytics: <name>".
    static void logDesignEvent(std::string eventName);
};
