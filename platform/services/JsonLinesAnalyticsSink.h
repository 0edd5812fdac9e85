#pragma once
#include <cstdint>
#include <filesystem>

#include "platform/services/AnalyticsSink.h"

// Appends each event as one JSON line ({"event","frame","time"}) to a file; the line is
// written and flushed before Write returns. A file that has reached `rotateAtBytes` is
// renamed to "<file>.1" (replacing the one before) and a new file started, so the events
// on disk stay within twice that size however long the game is played.
class JsonLinesAnalyticsSink : public AnalyticsSink {
public:
    static constexpr uintmax_t kRotateAtBytes = 4 << 20;

    explicit JsonLinesAnalyticsSink(std::filesystem::path file,
                                    uintmax_t rotateAtBytes = kRotateAtBytes)
        : path(std::move(file)), rotateAt(rotateAtBytes) {}
    void Write(const AnalyticsEvent& event) override;
    const std::filesystem::path& Path() const { return path; }

private:
    void RotateWhenFull();

    std::filesystem::path path;
    uintmax_t rotateAt;
};
