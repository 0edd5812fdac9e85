#pragma once
// Engine log: every line has a level; the engine keeps the lines for tests and tools
// and forwards them to any number of sinks (terminal, transcript).
#include <functional>
#include <string>
#include <string_view>
#include <vector>

enum class LogLevel { Info, Warning, Error };

// Lower-case level name as printed and written to transcripts ("info", "warning", "error").
const char* LogLevelName(LogLevel level);

// Whether a line of `level` passes the --log threshold "info", "warning", "error" or "none".
bool LogLevelShown(LogLevel level, std::string_view threshold);

struct LogLine {
    LogLevel level;
    std::string text;
};

// The log of one engine instance.
class LogBook {
public:
    using Sink = std::function<void(const LogLine&)>;

    // Records a line and hands it to every sink.
    void Write(LogLevel level, std::string text);
    // Adds a sink; returns its id for RemoveSink.
    int AddSink(Sink sink);
    void RemoveSink(int id);
    // Lines kept so far (oldest first); capture can be limited for long runs.
    const std::vector<LogLine>& Lines() const { return lines; }
    void Clear() { lines.clear(); }
    // Keeps at most this many lines (0 keeps none); older lines are dropped first.
    void SetCapacity(size_t maxLines);
    // True when some kept line contains the text.
    bool Contains(std::string_view text) const;

private:
    std::vector<LogLine> lines;
    size_t capacity = 1'000'000;
    std::vector<std::pair<int, Sink>> sinks;
    int nextSinkId = 1;
};

// Facade over the current engine's log.
class Log {
public:
    static void Info(std::string_view text);
    static void Warning(std::string_view text);
    static void Error(std::string_view text);
};
