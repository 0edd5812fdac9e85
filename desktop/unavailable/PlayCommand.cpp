// `sniper play` in a build made without SDL2: it says what is missing, whatever the words.
#include "desktop/PlayCommand.h"

#include <cstdio>

#include "app/CommandLine.h"

void AddPlayCommand(CommandLine& sniper) {
    sniper
        .Add("play", "play in a window (not in this build)",
             [] {
                 std::fputs(
                     "sniper play: this build has no desktop front end (SDL2, SDL2_ttf or "
                     "OpenGL headers were not found); install them with "
                     "scripts/install-deps.sh and build again\n",
                     stderr);
                 return 4;
             })
        .allow_extras();
}
