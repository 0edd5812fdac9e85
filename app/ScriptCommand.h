#pragma once
// `sniper script FILE`: runs a scenario script and writes its transcript as JSON lines on
// standard output.
#include <filesystem>
#include <string>

class CommandLine;
void AddScriptCommand(CommandLine& sniper);

// Reads a script file whole; false with `error` naming the path when it is a directory or
// cannot be read.
bool ReadScriptFile(const std::filesystem::path& file, std::string& text, std::string& error);
