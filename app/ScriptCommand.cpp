#include "app/ScriptCommand.h"

#include <cstdio>
#include <fstream>
#include <iostream>
#include <sstream>

#include "app/CommandLine.h"
#include "app/GameScriptHost.h"
#include "app/ScriptRunner.h"
#include "platform/prefs/DataDirectory.h"
#include "platform/prefs/DataDirectoryLock.h"

namespace {

constexpr const char* kHelp =
    "usage: sniper script FILE [--data-dir DIR] [--seed N] [--fps N]\n"
    "  runs a scenario script (docs/scripting.md) and writes the transcript as JSON lines;\n"
    "  exit 0 when it ends normally, 2 on a bad command, 3 when a condition times out\n";

}  // namespace

bool ReadScriptFile(const std::filesystem::path& file, std::string& text, std::string& error) {
    std::error_code ec;
    if (std::filesystem::is_directory(file, ec)) {
        error = file.string() + " is a directory, not a script";
        return false;
    }
    std::ifstream in(file, std::ios::binary);
    std::stringstream read;
    read << in.rdbuf();
    if (!in) {
        error = "cannot read " + file.string();
        return false;
    }
    text = read.str();
    return true;
}

int RunScriptCommand(const std::vector<std::string>& args) {
    CommandLine line;
    if (!line.Parse(args, {"--help"}, {})) {
        std::fprintf(stderr, "sniper script: %s\n%s", line.error().c_str(), kHelp);
        return 2;
    }
    if (line.Has("--help")) {
        std::fputs(kHelp, stdout);
        return 0;
    }
    if (line.positional().size() != 1) {
        std::fputs(kHelp, stderr);
        return 2;
    }
    std::string text, error;
    if (!ReadScriptFile(line.positional()[0], text, error)) {
        std::fprintf(stderr, "sniper script: %s\n", error.c_str());
        return 2;
    }
    ScriptOptions options{DataDirectory::Resolve(line.common().dataDir), line.common().seed,
                          line.common().fps};
    const auto lock = DataDirectoryLock::Acquire(options.dataDir, error);
    if (!lock) {
        std::fprintf(stderr, "sniper script: %s\n", error.c_str());
        return 2;
    }
    GameScriptHost host;
    ScriptRunner runner(options, host, std::cout);
    return runner.Run(text);
}
