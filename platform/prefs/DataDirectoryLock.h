#pragma once
// DataDirectoryLock: one running game per data directory. Two copies saving into one
// store would each keep their own coins in memory and overwrite the other's, so a second
// copy is refused, told which process holds the directory. The lock is an flock on
// <dir>/sniper.lock, which holds the holder's process id; the system drops it when the
// holder ends, however it ends, so a killed game never leaves the directory locked.
#include <filesystem>
#include <memory>
#include <string>

class DataDirectoryLock {
public:
    // Creates the directory when missing and locks it; null with `error` naming the path
    // (and the holding process) when it is no directory, cannot be created or is in use.
    static std::unique_ptr<DataDirectoryLock> Acquire(const std::filesystem::path& dir,
                                                      std::string& error);
    ~DataDirectoryLock();
    DataDirectoryLock(const DataDirectoryLock&) = delete;
    DataDirectoryLock& operator=(const DataDirectoryLock&) = delete;

private:
    explicit DataDirectoryLock(int fd) : fd(fd) {}
    int fd;
};
