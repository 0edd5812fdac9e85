#include "app/ScriptCommand.h"

#include <cstdio>
#include <fstream>
#include <iostream>
#include <sstream>

#include "app/CommandLine.h"
#include "app/GameScriptHost.h"
#include "app/ScriptRunner.h"
#include "platform/prefs/DataDirectory.h"

namespace {

constexpr const char* kHelp =
    "usage: sniper script FILE [--data-dir DIR] [--seed N] [--fps N]\n"
    "  runs a scenario script (docs/scripting.md) and writes the transcript as JSON lines;\n"
    "  exit 0 when it ends normally, 2 on a bad command, 3 when a condition times out\n";

}  // namespace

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
    std::ifstream file(line.positional()[0], std::ios::binary);
    if (!file) {
        std::fprintf(stderr, "sniper script: cannot read %s\n", line.positional()[0].c_str());
        return 2;
    }
    std::stringstream text;
    text << file.rdbuf();
    GameScriptHost host;
    ScriptOptions options{DataDirectory::Resolve(line.common().dataDir), line.common().seed,
                          line.common().fps};
    ScriptRunner runner(options, host, std::cout);
    return runner.Run(text.str());
}
