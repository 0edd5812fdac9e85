#pragma once
#include "platform/services/AnalyticsEvent.h"

// Where analytics events go. Write throws AnalyticsError when the event is not recorded.
class AnalyticsSink {
public:
    virtual ~AnalyticsSink() = default;
    virtual void Write(const AnalyticsEvent& event) = 0;
};
