#pragma once
// ScriptParser: a scenario script is one command per line; `#` starts a comment; words
// are separated by spaces; a double-quoted word may hold spaces (\" and \\ escape).
#include <optional>
#include <string>
#include <string_view>
#include <vector>

struct ScriptCommand {
    int line = 0;
    std::vector<std::string> words;
};

struct ScriptParseError {
    int line = 0;
    std::string message;
};

class ScriptParser {
public:
    // The commands of `text`, or the first error.
    static bool Parse(std::string_view text, std::vector<ScriptCommand>& commands,
                      ScriptParseError& error);

private:
    static std::optional<std::vector<std::string>> SplitWords(std::string_view line,
                                                              std::string& problem);
};
