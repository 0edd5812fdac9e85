#pragma once
// ScriptTranscript: the JSON lines a scenario script wrote, read back for assertions: the
// events of a kind, the last printed prefs, constants, texts and fields, the analytics
// events in order, and where an event first appears.
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

class ScriptTranscript {
public:
    using Event = nlohmann::json;

    ScriptTranscript() = default;
    ScriptTranscript(int exitCode, std::string text) : exitCode(exitCode), raw(std::move(text)) {
        std::istringstream lines(raw);
        for (std::string line; std::getline(lines, line);)
            if (!line.empty()) events.push_back(nlohmann::json::parse(line));
    }

    int exit() const { return exitCode; }
    const std::string& text() const { return raw; }
    const std::vector<Event>& Events() const { return events; }

    std::vector<Event> Of(const std::string& kind) const {
        std::vector<Event> found;
        for (const Event& event : events)
            if (event.value("kind", "") == kind) found.push_back(event);
        return found;
    }
    // Index of the first event matching, or -1.
    int IndexOf(const std::function<bool(const Event&)>& match, int from = 0) const {
        for (int i = std::max(from, 0); i < static_cast<int>(events.size()); ++i)
            if (match(events[i])) return i;
        return -1;
    }
    int IndexOfLog(const std::string& text, int from = 0) const {
        return IndexOf(
            [&](const Event& e) {
                return e.value("kind", "") == "log" && e.value("text", "") == text;
            },
            from);
    }
    int IndexOfAnalytics(const std::string& name, int from = 0) const {
        return IndexOf(
            [&](const Event& e) {
                return e.value("kind", "") == "analytics" && e.value("event", "") == name;
            },
            from);
    }
    int IndexOfScene(const std::string& name, int from = 0) const {
        return IndexOf(
            [&](const Event& e) {
                return e.value("kind", "") == "scene" && e.value("name", "") == name;
            },
            from);
    }
    std::vector<std::string> Analytics() const {
        std::vector<std::string> names;
        for (const Event& event : Of("analytics")) names.push_back(event.at("event"));
        return names;
    }
    // The values of the n-th `print prefs` / `print constants` (negative counts from the end).
    Event Prefs(int n = -1) const { return Values("prefs", n); }
    Event Constants(int n = -1) const { return Values("constants", n); }
    // The last `print text NAME` / `print active NAME` / `print field NAME` of that name.
    std::string Text(const std::string& name) const {
        const Event value = Last("text", name, "text");
        return value.is_string() ? value.get<std::string>() : "<no text of " + name + " printed>";
    }
    Event Active(const std::string& name) const { return Last("active", name, "active"); }
    Event Field(const std::string& name) const { return Last("field", name, "value"); }
    // The `error` events: a command that failed.
    std::vector<std::string> Failures() const {
        std::vector<std::string> lines;
        for (const Event& e : Of("error"))
            lines.push_back("line " + e.at("line").dump() + ": " + e.value("message", ""));
        return lines;
    }

private:
    Event Values(const std::string& kind, int n) const {
        const std::vector<Event> found = Of(kind);
        const int at = n < 0 ? static_cast<int>(found.size()) + n : n;
        if (at < 0 || at >= static_cast<int>(found.size())) return Event::object();
        return found[at].at("values");
    }
    Event Last(const std::string& kind, const std::string& name, const char* member) const {
        for (auto it = events.rbegin(); it != events.rend(); ++it)
            if (it->value("kind", "") == kind && it->value("name", "") == name)
                return it->at(member);
        return nullptr;
    }

    int exitCode = -1;
    std::string raw;
    std::vector<Event> events;
};
