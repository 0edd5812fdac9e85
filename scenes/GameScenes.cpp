#include "scenes/GameScenes.h"

// The game's scenes are not in the build yet: the list is empty, so `boot` says so.
std::string GameScenes::Register(Engine&) {
    return {};
}
