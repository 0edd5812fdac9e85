#pragma once
// `sniper map --chapter N --level L [--out FILE.png|FILE.svg]`: draws one level from
// above (scenes/LevelMap.h) for a designer's review; without --out the SVG goes to
// standard output.

class CommandLine;
void AddMapCommand(CommandLine& sniper);
