// The `sniper` command. For now it only reports what it is.
#include <cstdio>

int main() {
    std::puts("sniper: the game's command line; subcommands arrive with the playable scenes.");
    return 0;
}
