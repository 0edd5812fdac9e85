// A level file on arbitrary bytes: loading and then validating must never crash; a
// rejected file names the input, and every problem the validator finds has a message.
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "scenes/ContentValidator.h"
#include "scenes/LevelData.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const auto level = ParseLevelData(text, "level.json");
    if (!level) {
        if (level.Error().find("level.json") == std::string::npos) std::abort();
        return 0;
    }
    for (const auto& problem : ContentValidator::Check(*level))
        if (problem.message.empty()) std::abort();
    return 0;
}
