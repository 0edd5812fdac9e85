#pragma once
// The `sniper` command line with the commands that need no window, registered as main does.
#include <string>
#include <vector>

#include "app/AutoplayCommand.h"
#include "app/BalanceCommand.h"
#include "app/CommandLine.h"
#include "app/MapCommand.h"
#include "app/SaveCommand.h"
#include "app/ScriptCommand.h"
#include "app/ValidateCommand.h"

inline int RunToolCommand(const std::vector<std::string>& args) {
    CommandLine sniper;
    AddAutoplayCommand(sniper);
    AddBalanceCommand(sniper);
    AddMapCommand(sniper);
    AddSaveCommand(sniper);
    AddScriptCommand(sniper);
    AddValidateCommand(sniper);
    return sniper.Run(args);
}
