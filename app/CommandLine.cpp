#include "app/CommandLine.h"

#include <charconv>

namespace {
template <class T>
bool ParseNumber(const std::string& text, T& out) {
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), out);
    return error == std::errc() && end == text.data() + text.size();
}
}  // namespace

bool CommandLine::TakeCommon(const std::string& option, const std::string& value) {
    if (option == "--data-dir") {
        commonOptions.dataDir = value;
        return true;
    }
    if (option == "--seed") {
        if (ParseNumber(value, commonOptions.seed)) return true;
        parseError = "--seed takes a whole number, not '" + value + "'";
        return false;
    }
    if (option == "--fps") {
        if (ParseNumber(value, commonOptions.fps) && commonOptions.fps >= 1 &&
            commonOptions.fps <= 1000)
            return true;
        parseError = "--fps takes a frame rate from 1 to 1000, not '" + value + "'";
        return false;
    }
    if (option == "--log") {
        if (value == "info" || value == "warning" || value == "error" || value == "none") {
            commonOptions.logLevel = value;
            return true;
        }
        parseError = "--log takes info, warning, error or none, not '" + value + "'";
        return false;
    }
    return false;
}

bool CommandLine::Parse(const std::vector<std::string>& args, const std::set<std::string>& flags,
                        const std::set<std::string>& valued) {
    static const std::set<std::string> common = {"--data-dir", "--seed", "--fps", "--log"};
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        if (arg.rfind("--", 0) != 0) {
            words.push_back(arg);
            continue;
        }
        if (flags.count(arg)) {
            presentFlags.insert(arg);
            continue;
        }
        if (!common.count(arg) && !valued.count(arg)) {
            parseError = "unknown option " + arg;
            return false;
        }
        if (i + 1 >= args.size()) {
            parseError = arg + " needs a value";
            return false;
        }
        const std::string& value = args[++i];
        if (common.count(arg)) {
            if (!TakeCommon(arg, value)) return false;
        } else {
            values.emplace_back(arg, value);
        }
    }
    return true;
}

std::optional<std::string> CommandLine::Value(const std::string& option) const {
    for (const auto& [name, value] : values)
        if (name == option) return value;
    return std::nullopt;
}
