#include "platform/services/JsonLinesAnalyticsSink.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>

#include <nlohmann/json.hpp>

#include "platform/services/AnalyticsError.h"

void JsonLinesAnalyticsSink::RotateWhenFull() {
    std::error_code ec;
    const uintmax_t size = std::filesystem::file_size(path, ec);
    if (ec || size < rotateAt) return;
    std::filesystem::rename(path, path.string() + ".1", ec);
    // A rename that fails leaves the file growing; the events still reach it.
}

void JsonLinesAnalyticsSink::Write(const AnalyticsEvent& event) {
    nlohmann::json record = {{"event", event.name}, {"frame", event.frame}, {"time", event.time}};
    std::string line = record.dump() + "\n";
    RotateWhenFull();
    std::unique_ptr<FILE, int (*)(FILE*)> file(std::fopen(path.c_str(), "ab"), &std::fclose);
    // The folder is made only when it is missing, not looked up for every event.
    if (!file && errno == ENOENT && path.has_parent_path()) {
        std::error_code ignored;  // a failure to create it shows up as the open error below
        std::filesystem::create_directories(path.parent_path(), ignored);
        file.reset(std::fopen(path.c_str(), "ab"));
    }
    if (!file) throw AnalyticsError("cannot open " + path.string() + ": " + std::strerror(errno));
    if (std::fwrite(line.data(), 1, line.size(), file.get()) != line.size() ||
        std::fflush(file.get()) != 0)
        throw AnalyticsError("cannot write " + path.string() + ": " + std::strerror(errno));
}
