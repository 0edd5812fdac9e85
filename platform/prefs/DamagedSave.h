#pragma once
// Moves a damaged store file out of the way, with its -wal and -shm companions, so the
// player's bytes survive for inspection and a fresh store can take the name. The new name
// is "<file>.damaged-YYYYMMDD-HHMMSS" (local time), with "-2", "-3" ... when taken; an
// existing file is never replaced.
#include <filesystem>
#include <optional>
#include <string>

class DamagedSave {
public:
    // Where `file` went, or nullopt with `error` set when it could not be moved.
    static std::optional<std::filesystem::path> SetAside(const std::filesystem::path& file,
                                                         std::string& error);

private:
    static std::filesystem::path FreeName(const std::filesystem::path& file);
    static bool MoveWithoutReplacing(const std::filesystem::path& from,
                                     const std::filesystem::path& to, std::string& error);
};
