/*
 * Guards a data directory with an flock held for the lifetime of a DataDirectoryLock object.
 * Acquire makes the directory, opens the lock file, tries the lock without waiting and then
 * records its process id, which HolderOf reads back when another process is refused. The open
 * descriptor carries the lock, so it passes to the returned object and closes with it.
 */
#include "platform/prefs/DataDirectoryLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <system_error>

namespace fs = std::filesystem;

namespace {

std::string HolderOf(int fd) {
    char text[32] = {};
    const ssize_t read = ::pread(fd, text, sizeof text - 1, 0);
    std::string pid(text, read > 0 ? static_cast<size_t>(read) : 0);
    while (!pid.empty() && (pid.back() == '\n' || pid.back() == ' ')) pid.pop_back();
    return pid.empty() ? "another process" : "process " + pid;
}

}  // namespace

std::unique_ptr<DataDirectoryLock> DataDirectoryLock::Acquire(const fs::path& dir,
                                                              std::string& error) {
    std::error_code ec;
    if (fs::exists(dir, ec) && !fs::is_directory(dir, ec)) {
        error = "data directory " + dir.string() + " is not a directory";
        return nullptr;
    }
    fs::create_directories(dir, ec);
    if (ec) {
        error = "cannot create data directory " + dir.string() + ": " + ec.message();
        return nullptr;
    }
    const fs::path file = dir / "sniper.lock";
    // No O_TRUNC: the file is opened before the lock is won, and truncating here would erase the
    // holder's id. O_CLOEXEC keeps programs started later from inheriting the lock.
    const int fd = ::open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    if (fd < 0) {
        error = "cannot open " + file.string() + ": " + std::strerror(errno);
        return nullptr;
    }
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        error = "data directory " + dir.string() + " is in use by " + HolderOf(fd) +
                " (another copy of the game); close it or give --data-dir another directory";
        ::close(fd);
        return nullptr;
    }
    // Truncating first drops a longer old id: "99\n" written over "12345\n" would leave
    // "99\n45\n".
    const std::string pid = std::to_string(::getpid()) + "\n";
    // Without the id the lock holds all the same; a second copy only cannot name us.
    [[maybe_unused]] const bool named =
        ::ftruncate(fd, 0) == 0 &&
        ::pwrite(fd, pid.data(), pid.size(), 0) == static_cast<ssize_t>(pid.size());
    return std::unique_ptr<DataDirectoryLock>(new DataDirectoryLock(fd));
}

DataDirectoryLock::~DataDirectoryLock() {
    ::close(fd);
}
