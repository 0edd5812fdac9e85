/*
 * Checks that a data directory has one holder at a time and that a refusal explains itself through
 * the error string. Acquire gives back a lock that holds the directory until it is reset or
 * destroyed, or an empty result with the error filled in. Each test works in its own temporary
 * directory and removes it at the end.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "platform/prefs/DataDirectoryLock.h"

namespace fs = std::filesystem;

namespace {

fs::path FreshDir(const char* name) {
    const fs::path dir =
        fs::temp_directory_path() / ("lock-" + std::string(name) + "-" + std::to_string(getpid()));
    // Clears what an earlier run with the same process id may have left. The directory itself is
    // not created, which lets a test see Acquire do it.
    fs::remove_all(dir);
    return dir;
}

}  // namespace

TEST(DataDirectoryLockTest, ASecondHolderIsRefusedNamingTheFirstUntilItLetsGo) {
    const fs::path dir = FreshDir("held");
    std::string error;
    auto first = DataDirectoryLock::Acquire(dir / "sniper", error);
    ASSERT_TRUE(first) << error;
    EXPECT_TRUE(fs::is_directory(dir / "sniper")) << "a missing directory is created";

    // The refusal applies within one process too, so the process id in the message is the test's
    // own.
    EXPECT_FALSE(DataDirectoryLock::Acquire(dir / "sniper", error));
    EXPECT_NE(error.find("is in use by process " + std::to_string(getpid())), std::string::npos)
        << error;

    first.reset();
    error.clear();
    EXPECT_TRUE(DataDirectoryLock::Acquire(dir / "sniper", error)) << error;
    fs::remove_all(dir);
}

TEST(DataDirectoryLockTest, APathThatCannotBeADataDirectoryIsNamed) {
    const fs::path dir = FreshDir("file");
    fs::create_directories(dir);
    std::ofstream(dir / "passwd") << "root:x:0:0\n";
    struct Case {
        fs::path path;
        std::string said;
    };
    const Case cases[] = {
        {dir / "passwd", "data directory " + (dir / "passwd").string() + " is not a directory"},
        {dir / "passwd" / "sniper", "cannot create data directory " + (dir / "passwd").string()},
    };
    for (const Case& c : cases) {
        std::string error;
        EXPECT_FALSE(DataDirectoryLock::Acquire(c.path, error)) << c.path;
        // A substring match, so the message may continue after the path, for example with the part
        // below the passwd file.
        EXPECT_NE(error.find(c.said), std::string::npos) << error;
    }
    fs::remove_all(dir);
}
