/*
 * Splits a script into numbered commands of plain words, with quotes and escapes already resolved.
 * Parse walks the lines and SplitWords cuts each one; the first bad line ends the parse.
 */
#include "app/ScriptParser.h"

std::optional<std::vector<std::string>> ScriptParser::SplitWords(std::string_view line,
                                                                 std::string& problem) {
    std::vector<std::string> words;
    size_t i = 0;
    while (i < line.size()) {
        const char c = line[i];
        if (c == ' ' || c == '\t' || c == '\r') {
            ++i;
            continue;
        }
        // Reached only at the start of a word, so "a#b" stays one word while "a #b" drops the
        // rest. Quotes likewise open only at the start of a word.
        if (c == '#') break;
        std::string word;
        if (c == '"') {
            ++i;
            bool closed = false;
            while (i < line.size()) {
                const char q = line[i++];
                if (q == '"') {
                    closed = true;
                    break;
                }
                // Any other backslash is kept as it is.
                if (q == '\\' && i < line.size() && (line[i] == '"' || line[i] == '\\')) {
                    word += line[i++];
                    continue;
                }
                word += q;
            }
            if (!closed) {
                problem = "a quoted argument is not closed";
                return std::nullopt;
            }
        } else {
            while (i < line.size() && line[i] != ' ' && line[i] != '\t' && line[i] != '\r')
                word += line[i++];
        }
        // An empty pair of quotes also arrives here and gives an empty word.
        words.push_back(std::move(word));
    }
    return words;
}

bool ScriptParser::Parse(std::string_view text, std::vector<ScriptCommand>& commands,
                         ScriptParseError& error) {
    int number = 0;
    size_t start = 0;
    // The <= gives a last line without a line break its turn. "a\nb" has size 3: the lines start
    // at 0 and 2, and the next start, 4, ends the loop.
    while (start <= text.size()) {
        size_t end = text.find('\n', start);
        if (end == std::string_view::npos) end = text.size();
        ++number;
        std::string problem;
        auto words = SplitWords(text.substr(start, end - start), problem);
        if (!words) {
            error = {number, problem};
            return false;
        }
        // Blank and comment lines are counted but not stored, so every command has at least one
        // word.
        if (!words->empty()) commands.push_back({number, std::move(*words)});
        start = end + 1;
    }
    return true;
}
