#pragma once
#include <string>

// One reported design event, stamped with the frame and game time it was logged in.
struct AnalyticsEvent {
    std::string name;
    int frame = 0;
    double time = 0;
};
