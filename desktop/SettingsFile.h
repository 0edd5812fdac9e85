#pragma once
// SettingsFile: where the desktop settings live and what happens to a bad file.
// The file is $XDG_CONFIG_HOME/sniper/settings.json (an absolute XDG value only), else
// ~/.config/sniper/settings.json. A missing file is created with the defaults. A damaged
// one (not JSON, or content DesktopSettings refuses) is reported, moved aside to
// settings.json.damaged (or .damaged-2, -3 ...), and replaced by the defaults. A file whose
// only faults are single bindings is kept: those are reported and keep their defaults.
#include <filesystem>
#include <string>

#include "desktop/DesktopSettings.h"

struct SettingsLoad {
    DesktopSettings settings;
    bool created = false;              // there was no file: defaults were written
    std::string problem;               // what was wrong with the file, empty when nothing
    std::filesystem::path setAsideAs;  // where a damaged file went
};

class SettingsFile {
public:
    static std::filesystem::path DefaultPath();
    static SettingsLoad Load(const std::filesystem::path& file, const InputMap& map);
    // Writes through a temporary file, so a crash never leaves half a file.
    static bool Save(const std::filesystem::path& file, const DesktopSettings& settings,
                     std::string& error);
};
