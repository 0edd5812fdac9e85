// InputMap::Parse on arbitrary bytes: it must never crash, and a rejected map must name the
// input in its message (the player sees which file is wrong).
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "platform/input/InputMap.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const auto map = InputMap::Parse(text, "input.json");
    if (map) {
        for (const auto& input : map->inputs)
            if (map->Find(input.name) == nullptr) std::abort();
        return 0;
    }
    if (map.Error().find("input.json") == std::string::npos) std::abort();
    return 0;
}
