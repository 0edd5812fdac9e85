/*
 * Renames a store file and its two companions under one shared, time-stamped base name. SetAside
 * first has FreeName pick a base that is unused for all three names, then hands each file to
 * MoveWithoutReplacing. The main file goes first, and the first failure ends the work with the
 * reason in `error`.
 */
#include "platform/prefs/DamagedSave.h"

#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <ctime>

namespace {

std::string TimeStamp() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char text[32];
    std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &local);
    return text;
}

// A base counts as taken when any of its three names exists, since the companions move to the same
// base later; a lookup that fails counts as free.
bool Taken(const std::filesystem::path& candidate) {
    std::error_code ignored;
    const auto suffixTaken = [&](const char* suffix) {
        return std::filesystem::exists(candidate.string() + suffix, ignored);
    };
    return std::filesystem::exists(candidate, ignored) || suffixTaken("-wal") ||
           suffixTaken("-shm");
}

}  // namespace

std::optional<std::filesystem::path> DamagedSave::SetAside(const std::filesystem::path& file,
                                                           std::string& error) {
    const std::filesystem::path aside = FreeName(file);
    if (!MoveWithoutReplacing(file, aside, error)) return std::nullopt;
    for (const char* suffix : {"-wal", "-shm"}) {
        const std::filesystem::path companion = file.string() + suffix;
        std::error_code missing;
        // Either companion may be absent; that is no failure.
        if (!std::filesystem::exists(companion, missing)) continue;
        // A companion left behind would be replayed into the fresh store: that is a failure.
        if (!MoveWithoutReplacing(companion, aside.string() + suffix, error)) return std::nullopt;
    }
    return aside;
}

std::filesystem::path DamagedSave::FreeName(const std::filesystem::path& file) {
    const std::string base = file.string() + ".damaged-" + TimeStamp();
    std::filesystem::path candidate = base;
    // The count starts at 2: with the plain base and "-2" both present, the result ends in "-3".
    for (int n = 2; Taken(candidate); ++n) candidate = base + "-" + std::to_string(n);
    return candidate;
}

bool DamagedSave::MoveWithoutReplacing(const std::filesystem::path& from,
                                       const std::filesystem::path& to, std::string& error) {
    // link + unlink refuses to replace an existing file, unlike rename.
    if (link(from.c_str(), to.c_str()) == 0) {
        // Until this unlink both names lead to the same bytes, so stopping in between loses
        // nothing.
        if (unlink(from.c_str()) == 0) return true;
        error = "cannot remove " + from.string() + ": " + std::strerror(errno);
        return false;
    }
    if (errno == EEXIST) {
        error = to.string() + " already exists";
        return false;
    }
    // File systems without hard links: rename after checking the name is free.
    std::error_code failure;
    if (!std::filesystem::exists(to, failure)) std::filesystem::rename(from, to, failure);
    if (!failure) return true;
    error = "cannot move " + from.string() + " to " + to.string() + ": " + failure.message();
    return false;
}
