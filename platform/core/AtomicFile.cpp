/*
 * Replaces a file through a synced temporary and a rename, reporting each finished step to an
 * optional test hook. The order carries the guarantee: the text must be on disk before the rename
 * makes it visible, and the directory is synced last.
 */
#include "platform/core/AtomicFile.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <system_error>

namespace fs = std::filesystem;

namespace {

std::function<void(AtomicFile::Step)>& CrashPoint() {
    static std::function<void(AtomicFile::Step)> point;
    return point;
}

std::string SystemReason() {
    return std::strerror(errno);
}

}  // namespace

// A write may take only part of the bytes: if 4 of 10 are accepted, the loop goes on with the
// other 6. Empty input succeeds at once.
bool AtomicFile::WriteAll(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t written = ::write(fd, bytes.data(), bytes.size());
        if (written < 0 && errno == EINTR) continue;
        if (written <= 0) return false;
        bytes.remove_prefix(static_cast<size_t>(written));
    }
    return true;
}

void AtomicFile::SyncDirectory(const fs::path& directory) {
    // A bare file name has an empty parent path, which means the current directory.
    const int fd = ::open(directory.empty() ? "." : directory.c_str(), O_RDONLY | O_DIRECTORY);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

void AtomicFile::SetCrashPoint(std::function<void(Step)> point) {
    CrashPoint() = std::move(point);
}

void AtomicFile::Reach(Step step) {
    if (CrashPoint()) CrashPoint()(step);
}

bool AtomicFile::Write(const fs::path& file, std::string_view text, std::string& error) {
    std::error_code ec;
    // A failure here is not checked, because the open below then fails and reports it.
    if (file.has_parent_path()) fs::create_directories(file.parent_path(), ec);
    // One fixed name: a temporary left by a killed write is simply overwritten by the next.
    const fs::path temporary = file.string() + ".tmp";
    const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) {
        error = "cannot write " + temporary.string() + ": " + SystemReason();
        return false;
    }
    Reach(Step::TemporaryOpened);
    const bool written = WriteAll(fd, text);
    if (written) Reach(Step::TextWritten);
    const bool synced = written && ::fsync(fd) == 0;
    // The reason is read before close, which may overwrite errno.
    if (!written || !synced) error = "cannot write " + temporary.string() + ": " + SystemReason();
    ::close(fd);
    if (!synced) {
        fs::remove(temporary, ec);
        return false;
    }
    Reach(Step::Synced);
    // Both names are in one directory, so the rename stays within it and replaces the target in
    // one step.
    fs::rename(temporary, file, ec);
    if (ec) {
        error = "cannot replace " + file.string() + ": " + ec.message();
        fs::remove(temporary, ec);
        return false;
    }
    Reach(Step::Renamed);
    SyncDirectory(file.parent_path());
    return true;
}
