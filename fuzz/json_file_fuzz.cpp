// JsonFile::Parse on arbitrary bytes: it must never crash, a failure must name the input with
// a position, and every message must be printable UTF-8 (messages end up in JSON transcripts).
#include <cstdint>
#include <cstdlib>
#include <string_view>
#include <vector>

#include "platform/core/JsonFile.h"

namespace {

void RequireUtf8(const std::string& text) {
    // Serialising throws on ill-formed UTF-8.
    (void)nlohmann::json(text).dump();
}

// Walks every value with the typed accessors, iteratively so deep documents cannot overflow.
void Walk(const JsonNode& root) {
    std::vector<JsonNode> pending{root};
    while (!pending.empty()) {
        JsonNode node = pending.back();
        pending.pop_back();
        RequireUtf8(node.String().Error());
        RequireUtf8(node.Int().Error());
        (void)node.Number();
        (void)node.Bool();
        RequireUtf8(node.StringAt("name").Error());
        if (auto elements = node.Elements())
            pending.insert(pending.end(), elements->begin(), elements->end());
        if (auto members = node.Members()) {
            for (const auto& [key, member] : *members) {
                RequireUtf8(member.Describe("probe"));
                pending.push_back(member);
            }
        }
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const JsonResult result = JsonFile::Parse(text, "fuzz.json");
    if (result.Ok()) {
        Walk(result.Root());
        return 0;
    }
    if (result.Error().rfind("fuzz.json:", 0) != 0) std::abort();
    RequireUtf8(result.Error());
    return 0;
}
