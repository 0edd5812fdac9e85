/*
 * Finds, reads and writes the desktop settings file. Load starts from the defaults, so each path
 * through it returns usable settings, and problem carries whatever should be told to the user. A
 * missing file goes straight to Save, while an existing one is read whole and parsed. Only content
 * that Parse refuses makes Load move the file away, and then Save writes a new one under the old
 * name.
 */
#include "desktop/SettingsFile.h"

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <system_error>

#include "platform/core/AtomicFile.h"

namespace fs = std::filesystem;

namespace {

// Finds a free name, because a rename onto an existing file can replace it. With .damaged and
// .damaged-2 both present, the result ends in .damaged-3.
fs::path AsideName(const fs::path& file) {
    fs::path candidate = file.string() + ".damaged";
    for (int n = 2; fs::exists(candidate); ++n)
        candidate = file.string() + ".damaged-" + std::to_string(n);
    return candidate;
}

}  // namespace

fs::path SettingsFile::DefaultPath() {
    const char* xdg = std::getenv("XDG_CONFIG_HOME");
    if (xdg && *xdg && fs::path(xdg).is_absolute())
        return fs::path(xdg) / "sniper" / "settings.json";
    const char* home = std::getenv("HOME");
    // An unset or empty HOME falls back to the system's temporary directory, so a path always
    // comes back.
    const fs::path base = home && *home ? fs::path(home) : fs::temp_directory_path();
    return base / ".config" / "sniper" / "settings.json";
}

bool SettingsFile::Save(const fs::path& file, const DesktopSettings& settings, std::string& error) {
    return AtomicFile::Write(file, settings.ToJson(), error);
}

SettingsLoad SettingsFile::Load(const fs::path& file, const InputMap& map) {
    SettingsLoad result;
    result.settings = DesktopSettings::Defaults(map);
    std::error_code ec;
    if (!fs::exists(file, ec)) {
        std::string error;
        result.created = Save(file, result.settings, error);
        if (!result.created) result.problem = error;
        return result;
    }
    std::ifstream in(file, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    // The test is on in, not text: copying an empty file sets the fail bit of text only, so an
    // empty file goes on to Parse.
    if (!in) {
        // Unreadable is not damaged: keep the file and play with the defaults.
        result.problem = "cannot read " + file.string() + "; using the default settings";
        return result;
    }
    std::string error;
    // Binding problems are joined into one line: the path, then the faults separated by
    // semicolons.
    if (DesktopSettings::Parse(text.str(), map, result.settings, error)) {
        for (const std::string& problem : result.settings.bindingProblems)
            result.problem += (result.problem.empty() ? file.string() + ": " : "; ") + problem;
        if (!result.problem.empty()) result.problem += " (kept at the default)";
        return result;
    }
    // Parse was handed result.settings, so the defaults are set again instead of relying on what a
    // refused parse left there.
    result.settings = DesktopSettings::Defaults(map);
    result.setAsideAs = AsideName(file);
    fs::rename(file, result.setAsideAs, ec);
    // Returning before Save keeps a damaged file that could not be moved from being overwritten.
    if (ec) {
        result.problem = file.string() + " is damaged (" + error +
                         ") and cannot be moved aside: " + ec.message() +
                         "; using the default settings";
        result.setAsideAs.clear();
        return result;
    }
    std::string saveError;
    Save(file, result.settings, saveError);
    result.problem = file.string() + " is damaged (" + error + "); it was moved to " +
                     result.setAsideAs.string() + " and the default settings written";
    return result;
}
