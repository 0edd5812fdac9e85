/*
 * Picks the data directory from a list of sources, falling through when one is absent or empty.
 * Resolve calls HomeDirectory only when the option and both variables gave nothing usable. The
 * path is composed without checking that it exists.
 */
#include "platform/prefs/DataDirectory.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <vector>

namespace {

std::optional<std::filesystem::path> Variable(const char* name) {
    const char* value = std::getenv(name);
    if (!value || !*value) return std::nullopt;
    return std::filesystem::path(value);
}

}  // namespace

std::filesystem::path DataDirectory::Resolve(std::optional<std::filesystem::path> option) {
    if (option && !option->empty()) return *option;
    if (auto explicitDir = Variable("SNIPER_DATA_DIR")) return *explicitDir;
    // The closing "" gives the path a trailing slash.
    if (auto xdg = Variable("XDG_DATA_HOME"); xdg && xdg->is_absolute())
        return *xdg / "sniper" / "";
    return HomeDirectory() / ".local" / "share" / "sniper" / "";
}

std::filesystem::path DataDirectory::HomeDirectory() {
    if (auto home = Variable("HOME")) return *home;
    // No $HOME (a service or a bare container): ask the user database.
    std::vector<char> buffer(16384);
    passwd entry{};
    passwd* found = nullptr;
    // The strings of `entry` live in `buffer`; the return converts pw_dir to a path before the
    // buffer is freed.
    if (getpwuid_r(getuid(), &entry, buffer.data(), buffer.size(), &found) == 0 && found &&
        found->pw_dir && *found->pw_dir)
        return found->pw_dir;
    return std::filesystem::current_path();
}
