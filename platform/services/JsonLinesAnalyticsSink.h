#pragma once
#include <filesystem>

#include "platform/services/AnalyticsSink.h"

// Appends each event as one JSON line ({"event","frame","time"}) to a file; the line is
// written and flushed before Write returns.
class JsonLinesAnalyticsSink : public AnalyticsSink {
public:
    explicit JsonLinesAnalyticsSink(std::filesystem::path file) : path(std::move(file)) {}
    void Write(const AnalyticsEvent& event) override;
    const std::filesystem::path& Path() const { return path; }

private:
    std::filesystem::path path;
};
