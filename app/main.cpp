// The `sniper` command: one subcommand per job.
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "app/AutoplayCommand.h"
#include "app/BalanceCommand.h"
#include "app/MapCommand.h"
#include "app/SaveCommand.h"
#include "app/ScriptCommand.h"
#include "app/ValidateCommand.h"
#include "desktop/PlayCommand.h"

namespace {

constexpr const char* kHelp =
    "usage: sniper COMMAND [OPTIONS]\n"
    "commands:\n"
    "  autoplay           the built-in bot plays the game through menus and missions\n"
    "  balance            kinds of player play every level; JSON and HTML reports\n"
    "  map                draw a level from above (--chapter N --level L [--out FILE])\n"
    "  play               play in a window (--script FILE --screenshot OUT.png: one picture)\n"
    "  save show|reset    print or remove the saved progress\n"
    "  script FILE        run a scenario script, transcript on standard output\n"
    "  validate           check the level content of every gameplay scene\n"
    "common options: --data-dir DIR, --seed N, --fps N, --log LEVEL; COMMAND --help for more\n";

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2 || !std::strcmp(argv[1], "--help") || !std::strcmp(argv[1], "help")) {
        std::fputs(kHelp, argc < 2 ? stderr : stdout);
        return argc < 2 ? 2 : 0;
    }
    const std::string command = argv[1];
    const std::vector<std::string> args(argv + 2, argv + argc);
    if (command == "autoplay") return RunAutoplayCommand(args);
    if (command == "balance") return RunBalanceCommand(args);
    if (command == "map") return RunMapCommand(args);
    if (command == "play") return RunPlayCommand(args);
    if (command == "save") return RunSaveCommand(args);
    if (command == "script") return RunScriptCommand(args);
    if (command == "validate") return RunValidateCommand(args);
    std::fprintf(stderr, "sniper: unknown command '%s'\n%s", command.c_str(), kHelp);
    return 2;
}
