#pragma once
// StartupNotice: what the window tells the player when a file of theirs could not be used
// at start: what happened, the file, and where the old one went; and, while playing, each
// game data file that could not be used (see ContentFaults). The same lines go to the
// terminal, which a player launching from a menu never sees.
#include <string>
#include <vector>

#include "desktop/SettingsFile.h"

class Engine;
class PrefsStore;
struct PrefsSalvage;

class StartupNotice {
public:
    // One line per problem; empty when both files were fine.
    static std::vector<std::string> Lines(const SettingsLoad& settings, const PrefsStore& save);
    // One line per game data fault the engine found since the last call.
    static std::vector<std::string> NewContentLines(Engine& engine);

private:
    static std::string SaveLine(const PrefsSalvage& salvage, const PrefsStore& save);
    static std::string KeyList(const std::vector<std::string>& keys);
};
