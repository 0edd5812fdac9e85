// The scenario runner on arbitrary scripts, against the game's own scenes: it must never
// crash; every run ends with an `end` event carrying the exit code it returned (0, 2 or
// 3), and a failed run names a line of the script in an `error` event. Each input plays at
// most kFrameBudget frames, so a script asking for hours of play does not stall the fuzzer.
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <string_view>

#include "app/GameScriptHost.h"
#include "app/ScriptRunner.h"

namespace {

constexpr int kFrameBudget = 600;

// Not a std::exception: nothing in the game catches it on the way out.
struct BudgetSpent {};

class BudgetedHost : public GameScriptHost {
public:
    void BeforeFrame(float frameSeconds) override {
        if (++frames > kFrameBudget) throw BudgetSpent{};
        GameScriptHost::BeforeFrame(frameSeconds);
    }

private:
    int frames = 0;
};

std::filesystem::path FreshDataDirectory() {
    const auto dir =
        std::filesystem::temp_directory_path() / ("script-runner-fuzz-" + std::to_string(getpid()));
    std::filesystem::remove_all(dir);
    return dir;
}

// The transcript's events, one JSON object a line.
std::vector<nlohmann::json> Events(const std::string& transcript) {
    std::vector<nlohmann::json> events;
    std::istringstream lines(transcript);
    for (std::string line; std::getline(lines, line);) {
        events.push_back(nlohmann::json::parse(line, nullptr, false));
        if (events.back().is_discarded()) std::abort();  // the runner wrote broken JSON
    }
    return events;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view script(reinterpret_cast<const char*>(data), size);
    ScriptOptions options;
    options.dataDir = FreshDataDirectory();
    BudgetedHost host;
    std::ostringstream transcript;
    int exitCode = 0;
    try {
        ScriptRunner runner(options, host, transcript);
        exitCode = runner.Run(script);
    } catch (const BudgetSpent&) {
        return 0;
    }
    if (exitCode != 0 && exitCode != 2 && exitCode != 3) std::abort();
    const auto events = Events(transcript.str());
    if (events.empty() || events.back().value("kind", "") != "end" ||
        events.back().value("exit", -1) != exitCode)
        std::abort();
    if (exitCode == 0) return 0;
    for (const auto& event : events)
        if (event.value("kind", "") == "error" && event.value("line", 0) >= 1 &&
            !event.value("message", "").empty())
            return 0;
    std::abort();  // a failed run that says nowhere what failed
}
