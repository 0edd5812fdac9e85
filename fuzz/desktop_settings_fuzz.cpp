// The desktop settings file on arbitrary bytes, loaded as the game loads it at start: it
// must never crash; the settings it yields are within their ranges; a file refused as
// damaged is kept byte for byte where the load says it went, and the defaults written in
// its place load cleanly; settings written and read back are the same.
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "desktop/SettingsFile.h"
#include "platform/core/ContentDirectory.h"

namespace {

std::string FileBytes(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

bool InRange(const DesktopSettings& s) {
    return s.mouseSensitivity >= 0.05f && s.mouseSensitivity <= 20 && s.musicVolume >= 0 &&
           s.musicVolume <= 1 && s.effectsVolume >= 0 && s.effectsVolume <= 1;
}

bool Same(const DesktopSettings& a, const DesktopSettings& b) {
    return a.ToJson() == b.ToJson();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const auto map = InputMap::Load(ContentDirectory() / "input.json");
    if (!map) std::abort();  // the fixture itself is missing
    const auto dir = std::filesystem::temp_directory_path() /
                     ("desktop-settings-fuzz-" + std::to_string(getpid()));
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    const auto file = dir / "settings.json";
    const std::string input(reinterpret_cast<const char*>(data), size);
    std::ofstream(file, std::ios::binary) << input;

    const SettingsLoad loaded = SettingsFile::Load(file, *map);
    if (!InRange(loaded.settings)) std::abort();
    if (!loaded.setAsideAs.empty()) {
        if (loaded.problem.empty() || FileBytes(loaded.setAsideAs) != input) std::abort();
        const SettingsLoad again = SettingsFile::Load(file, *map);
        if (!again.problem.empty() || !again.setAsideAs.empty()) std::abort();
    }
    std::string error;
    if (!SettingsFile::Save(file, loaded.settings, error)) std::abort();
    const SettingsLoad reread = SettingsFile::Load(file, *map);
    if (!reread.setAsideAs.empty() || !Same(reread.settings, loaded.settings)) std::abort();
    return 0;
}
