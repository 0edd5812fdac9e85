/*
 * Runs the `script` and `autoplay` commands in process through RunToolCommand with paths they
 * cannot use, and checks the exit code and both output streams. A scratch directory holds the
 * unusable paths, and a lock taken by the test itself makes one data directory busy. The table
 * only stores lambdas: each command runs later in the loop, between the start and the end of the
 * capture.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>

#include "ToolCommands.h"
#include "platform/prefs/DataDirectoryLock.h"

namespace fs = std::filesystem;
using ::testing::HasSubstr;

// Paths a command cannot use end it with exit 2 and a line naming the path, before any
// game runs (and so before anything could be saved where it does not belong).
TEST(CommandRefusalTest, UnusablePathsAndABusyDataDirectoryExitWithTwoNamingThePath) {
    // The process id keeps test processes that run side by side out of each other's directory.
    const fs::path dir = fs::temp_directory_path() / ("refusal-" + std::to_string(getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir / "scripts");
    // Ten characters and a newline make the 11 bytes that the size check at the end compares
    // against.
    std::ofstream(dir / "passwd") << "root:x:0:0\n";
    std::ofstream(dir / "ok.script") << "wait 0.1\n";
    std::string error;
    // Held in a named variable for the whole test, because the busy cases need the lock while they
    // run.
    const auto held = DataDirectoryLock::Acquire(dir / "busy", error);
    ASSERT_TRUE(held) << error;
    const std::string busy = (dir / "busy").string(), file = (dir / "passwd").string();
    struct Case {
        const char* name;
        std::function<int()> run;
        std::string said;
    };
    const Case cases[] = {
        {"script is a directory",
         [&] {
             // The data directory is busy here as well, yet the expected line is the one about the
             // script path.
             return RunToolCommand({"script", (dir / "scripts").string(), "--data-dir", busy});
         },
         (dir / "scripts").string() + " is a directory"},
        {"script on a file as data directory",
         [&] {
             return RunToolCommand({"script", (dir / "ok.script").string(), "--data-dir", file});
         },
         "data directory " + file + " is not a directory"},
        {"script on a data directory in use",
         [&] {
             // This process took the lock itself, so the message must carry its own id.
             return RunToolCommand({"script", (dir / "ok.script").string(), "--data-dir", busy});
         },
         "data directory " + busy + " is in use by process " + std::to_string(getpid())},
        {"autoplay on a data directory in use",
         [&] {
             return RunToolCommand({"autoplay", "--levels", "1", "--data-dir", busy});
         },
         "data directory " + busy + " is in use by process"},
        {"autoplay on a file as data directory",
         [&] {
             return RunToolCommand({"autoplay", "--levels", "1", "--data-dir", file});
         },
         "is not a directory"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ::testing::internal::CaptureStderr();
        ::testing::internal::CaptureStdout();
        const int exit = c.run();
        const std::string out = ::testing::internal::GetCapturedStdout();
        const std::string terminal = ::testing::internal::GetCapturedStderr();
        EXPECT_EQ(exit, 2) << terminal;
        EXPECT_THAT(terminal, HasSubstr(c.said));
        EXPECT_EQ(out, "") << "nothing ran";
    }
    EXPECT_EQ(fs::file_size(dir / "passwd"), 11u) << "the file is left as it was";
    fs::remove_all(dir);
}
