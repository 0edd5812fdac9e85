/*
 * Forces an atomic write to fail in two ways, through a parent that is a plain file and a target
 * that is a directory, and checks the error text and the cleanup.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "platform/core/AtomicFile.h"

namespace fs = std::filesystem;

TEST(AtomicFileTest, AWriteThatCannotHappenNamesThePathAndLeavesNoTemporary) {
    // The process id keeps parallel runs out of each other's directory.
    const fs::path dir = fs::temp_directory_path() / ("atomic-file-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    // The unnamed stream closes at the end of the statement.
    std::ofstream(dir / "plain") << "a file, not a directory";
    std::string error;
    EXPECT_FALSE(AtomicFile::Write(dir / "plain" / "settings.json", "{}", error));
    EXPECT_NE(error.find((dir / "plain").string()), std::string::npos) << error;

    fs::create_directories(dir / "taken");  // a directory where the file should go
    error.clear();
    EXPECT_FALSE(AtomicFile::Write(dir / "taken", "{}", error));
    EXPECT_NE(error.find("cannot replace " + (dir / "taken").string()), std::string::npos) << error;
    EXPECT_FALSE(fs::exists(dir / "taken.tmp"));
    fs::remove_all(dir);
}
