#pragma once
// `sniper save show|reset`: prints every saved key with its value, or removes the save
// after asking. A damaged save is reported and never overwritten.

class CommandLine;
void AddSaveCommand(CommandLine& sniper);
