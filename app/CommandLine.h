#pragma once
// CommandLine: the words after the subcommand, with the options every subcommand shares
// (--data-dir, --seed, --fps, --log) and its own flags and values.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <set>
#include <string>
#include <vector>

struct CommonOptions {
    std::optional<std::filesystem::path> dataDir;
    uint64_t seed = 1;
    int fps = 60;
    std::string logLevel = "warning";
};

class CommandLine {
public:
    // Parses `args`; `flags` take no value, `valued` take one (a repeated one keeps its
    // first), `repeated` take one each time and keep them all. Returns false and sets
    // `error` on an unknown option or a missing or malformed value.
    bool Parse(const std::vector<std::string>& args, const std::set<std::string>& flags,
               const std::set<std::string>& valued, const std::set<std::string>& repeated = {});

    const CommonOptions& common() const { return commonOptions; }
    bool Has(const std::string& flag) const { return presentFlags.count(flag) > 0; }
    std::optional<std::string> Value(const std::string& option) const;
    // Every value of an option, in the order given.
    std::vector<std::string> Values(const std::string& option) const;
    const std::vector<std::string>& positional() const { return words; }
    const std::string& error() const { return parseError; }

private:
    bool TakeCommon(const std::string& option, const std::string& value);

    CommonOptions commonOptions;
    std::set<std::string> presentFlags;
    std::vector<std::pair<std::string, std::string>> values;
    std::vector<std::string> words;
    std::string parseError;
};
