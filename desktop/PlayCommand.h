#pragma once
// `sniper play`: the game in a window, or with --script and --screenshot one picture of a
// scripted run (see PlayOptions.h for the words).

class CommandLine;
void AddPlayCommand(CommandLine& sniper);
