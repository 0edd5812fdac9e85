#pragma once
// Where the game keeps its files: an explicit option wins, then $SNIPER_DATA_DIR, then
// $XDG_DATA_HOME/sniper/, then ~/.local/share/sniper/. Relative XDG values are ignored,
// as the XDG rules require.
#include <filesystem>
#include <optional>

class DataDirectory {
public:
    // The data directory to use; it is not created here.
    static std::filesystem::path Resolve(std::optional<std::filesystem::path> option);

private:
    static std::filesystem::path HomeDirectory();
};
