#pragma once
// AtomicFile: replaces a small file so that a crash at any moment leaves either the old
// content or the new one, never an empty or half-written file. The text goes to a
// temporary file beside the target, is synced, and is renamed over the target; the
// directory is synced so the rename itself survives a power cut.
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>

class AtomicFile {
public:
    // The moments of a write, in order, at which a test may stop the process.
    enum class Step { TemporaryOpened, TextWritten, Synced, Renamed };

    // False with `error` naming the path and the system's reason. Creates missing parent
    // directories. The temporary file is removed when the write fails.
    static bool Write(const std::filesystem::path& file, std::string_view text, std::string& error);

    // Called at each step of every write while set (tests kill the process there).
    static void SetCrashPoint(std::function<void(Step)> point);

    // Makes a finished rename (or a new entry) in `directory` survive a power cut; a
    // directory that cannot be opened is not an error.
    static void SyncDirectory(const std::filesystem::path& directory);

    // Writes all of `bytes` to `fd`, again after an interrupted call; false on an error.
    static bool WriteAll(int fd, std::string_view bytes);

private:
    static void Reach(Step step);
};
