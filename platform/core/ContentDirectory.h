#pragma once
// Where the game's read-only content (level tables, localization tables, input map) lives.
#include <filesystem>

// $SNIPER_CONTENT_DIR when set and not empty, else the data folder of the source tree.
std::filesystem::path ContentDirectory();
