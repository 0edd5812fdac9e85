#pragma once
// `sniper script FILE`: runs a scenario script and writes its transcript as JSON lines on
// standard output.
#include <string>
#include <vector>

int RunScriptCommand(const std::vector<std::string>& args);
