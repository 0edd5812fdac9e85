/*
 * Routes log text to the current engine's LogBook, or to stderr when no engine is current. A
 * LogBook passes each line to its sinks first and then stores it, so its capacity limits only what
 * is kept for Lines and Contains, not what the sinks receive.
 */
#include "platform/core/Log.h"

#include <algorithm>
#include <cstdio>

#include "platform/core/Engine.h"

const char* LogLevelName(LogLevel level) {
    switch (level) {
        case LogLevel::Info:
            return "info";
        case LogLevel::Warning:
            return "warning";
        case LogLevel::Error:
            return "error";
    }
    return "info";
}

bool LogLevelShown(LogLevel level, std::string_view threshold) {
    if (threshold == "none") return false;
    if (threshold == "error") return level == LogLevel::Error;
    if (threshold == "warning") return level != LogLevel::Info;
    // An unrecognised threshold hides nothing, the same as "info".
    return true;
}

void LogBook::Write(LogLevel level, std::string text) {
    LogLine line{level, std::move(text)};
    for (auto& [id, sink] : sinks) sink(line);
    if (capacity == 0) return;
    // Dropping the older half in one go keeps costly front erases rare: a full book of 1,000,000
    // lines falls to 500,000 and shifts again only after 500,000 more.
    if (lines.size() >= capacity) lines.erase(lines.begin(), lines.begin() + lines.size() / 2);
    lines.push_back(std::move(line));
}

int LogBook::AddSink(Sink sink) {
    sinks.emplace_back(nextSinkId, std::move(sink));
    return nextSinkId++;
}

void LogBook::RemoveSink(int id) {
    std::erase_if(sinks, [id](const auto& entry) { return entry.first == id; });
}

void LogBook::SetCapacity(size_t maxLines) {
    capacity = maxLines;
    // Keeps the newest lines: with 10 held and a capacity of 3, the first 7 go.
    if (lines.size() > capacity) lines.erase(lines.begin(), lines.end() - capacity);
}

bool LogBook::Contains(std::string_view text) const {
    return std::any_of(lines.begin(), lines.end(),
                       [&](const LogLine& l) { return l.text.find(text) != std::string::npos; });
}

static void WriteCurrent(LogLevel level, std::string_view text) {
    if (Engine* engine = Engine::TryCurrent()) {
        engine->Logs().Write(level, std::string(text));
    } else {
        // The precision bounds the read, since a string_view need not end in a null character.
        std::fprintf(stderr, "[%s] %.*s\n", LogLevelName(level), static_cast<int>(text.size()),
                     text.data());
    }
}

void Log::Info(std::string_view text) {
    WriteCurrent(LogLevel::Info, text);
}
void Log::Warning(std::string_view text) {
    WriteCurrent(LogLevel::Warning, text);
}
void Log::Error(std::string_view text) {
    WriteCurrent(LogLevel::Error, text);
}
