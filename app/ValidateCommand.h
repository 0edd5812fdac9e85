#pragma once
// `sniper validate`: checks the level content of every gameplay scene and prints each
// problem with its file, map, level and what is wrong.

class CommandLine;
void AddValidateCommand(CommandLine& sniper);
