// ScriptParser::Parse on arbitrary bytes: it must never crash; a failure names a line of the
// input and says what was wrong, and parsed commands come in line order with words.
#include <cstdint>
#include <cstdlib>
#include <string_view>
#include <vector>

#include "app/ScriptParser.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    std::vector<ScriptCommand> commands;
    ScriptParseError error;
    if (!ScriptParser::Parse(text, commands, error)) {
        if (error.line < 1 || error.message.empty()) std::abort();
        return 0;
    }
    int previous = 0;
    for (const auto& command : commands) {
        if (command.line <= previous || command.words.empty()) std::abort();
        previous = command.line;
    }
    return 0;
}
