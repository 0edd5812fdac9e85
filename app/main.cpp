// The `sniper` command: one subcommand per job, each registered here once.
#include <string>
#include <vector>

#include "app/AutoplayCommand.h"
#include "app/BalanceCommand.h"
#include "app/CommandLine.h"
#include "app/MapCommand.h"
#include "app/SaveCommand.h"
#include "app/ScriptCommand.h"
#include "app/ValidateCommand.h"
#include "desktop/PlayCommand.h"

// Commands must be added before Run, which handles the arguments with them. argv + 1 drops the
// program name, so sniper validate --content-dir x passes three strings. Run's result is the exit
// status.
int main(int argc, char** argv) {
    CommandLine sniper;
    AddAutoplayCommand(sniper);
    AddBalanceCommand(sniper);
    AddMapCommand(sniper);
    AddPlayCommand(sniper);
    AddSaveCommand(sniper);
    AddScriptCommand(sniper);
    AddValidateCommand(sniper);
    return sniper.Run(std::vector<std::string>(argv + 1, argv + argc));
}
