// `sniper play` in a build made without SDL2: it says what is missing.
#include "desktop/PlayCommand.h"

#include <cstdio>

int RunPlayCommand(const std::vector<std::string>&) {
    std::fputs(
        "sniper play: this build has no desktop front end (SDL2, SDL2_ttf or OpenGL headers were "
        "not found); install them with scripts/install-deps.sh and build again\n",
        stderr);
    return 4;
}
