// GameSettings::Parse on arbitrary bytes: it must never crash, and a refused file names
// itself in the message (the player or packager sees which file is wrong).
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "state/GameSettings.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const auto settings = GameSettings::Parse(text, "settings.json");
    if (!settings && settings.Error().find("settings.json") == std::string::npos) std::abort();
    return 0;
}
