#include "app/CommandLine.h"

#include <CLI/CLI.hpp>
#include <charconv>

namespace {
template <class T>
bool ParseNumber(const std::string& text, T& out) {
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), out);
    return error == std::errc() && end == text.data() + text.size();
}

// CLI11 reads the words in reverse order, the last one first.
std::vector<std::string> Reversed(const std::vector<std::string>& args) {
    return {args.rbegin(), args.rend()};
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
                        const std::set<std::string>& valued,
                        const std::set<std::string>& repeated) {
    static const std::set<std::string> common = {"--data-dir", "--seed", "--fps", "--log"};
    CLI::App app;
    // The subcommands print their own help, so --help is one of their flags.
    app.set_help_flag();
    app.allow_extras();
    for (const std::string& flag : flags) app.add_flag(flag);
    std::vector<std::pair<std::string, std::string>> given;
    // A repeated shared option keeps its last value, a repeated own option its first.
    auto addValued = [&](const std::string& name, CLI::MultiOptionPolicy repeated) {
        app.add_option_function<std::string>(
               name, [&given, name](const std::string& value) { given.emplace_back(name, value); })
            ->multi_option_policy(repeated);
    };
    for (const std::string& name : common) addValued(name, CLI::MultiOptionPolicy::TakeLast);
    for (const std::string& name : valued) addValued(name, CLI::MultiOptionPolicy::TakeFirst);
    for (const std::string& name : repeated)
        app.add_option_function<std::vector<std::string>>(
               name,
               [&given, name](const std::vector<std::string>& all) {
                   for (const std::string& value : all) given.emplace_back(name, value);
               })
            ->multi_option_policy(CLI::MultiOptionPolicy::TakeAll);
    app.add_option("words", words);
    try {
        std::vector<std::string> reversed = Reversed(args);
        app.parse(reversed);
    } catch (const CLI::ArgumentMismatch& mismatch) {
        // CLI11 starts the message with the option's name.
        const std::string message = mismatch.what();
        parseError = message.substr(0, message.find(':')) + " needs a value";
        return false;
    } catch (const CLI::ParseError& error) {
        parseError = error.what();
        return false;
    }
    if (!app.remaining().empty()) {
        parseError = "unknown option " + app.remaining().front();
        return false;
    }
    for (const std::string& flag : flags)
        if (app.count(flag) > 0) presentFlags.insert(flag);
    for (const auto& [name, value] : given) {
        if (!common.count(name)) {
            values.emplace_back(name, value);
        } else if (!TakeCommon(name, value)) {
            return false;
        }
    }
    return true;
}

std::optional<std::string> CommandLine::Value(const std::string& option) const {
    for (const auto& [name, value] : values)
        if (name == option) return value;
    return std::nullopt;
}

std::vector<std::string> CommandLine::Values(const std::string& option) const {
    std::vector<std::string> all;
    for (const auto& [name, value] : values)
        if (name == option) all.push_back(value);
    return all;
}
