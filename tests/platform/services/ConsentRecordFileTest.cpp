#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>

#include "platform/core/AtomicFile.h"
#include "platform/services/ConsentRecordFile.h"

namespace fs = std::filesystem;

namespace {

// Saves `status` in a child process that is SIGKILLed when the writer reaches `step`.
void SaveKilledAt(const fs::path& file, ConsentStatus status, AtomicFile::Step step) {
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        AtomicFile::SetCrashPoint([step](AtomicFile::Step reached) {
            if (reached == step) ::raise(SIGKILL);
        });
        ConsentRecordFile(file).Save(status);
        ::_exit(0);
    }
    int wait = 0;
    ASSERT_EQ(::waitpid(child, &wait, 0), child);
    ASSERT_TRUE(WIFSIGNALED(wait) && WTERMSIG(wait) == SIGKILL) << "the crash point was passed";
}

}  // namespace

// The record is rewritten on every start; a kill at any moment of the write must leave the
// player's earlier answer or the new one, never an empty file that asks again.
TEST(ConsentRecordFileTest, AKillDuringTheWriteKeepsTheOldOrTheNewStatus) {
    using Step = AtomicFile::Step;
    struct Case {
        Step step;
        ConsentStatus expected;
    };
    const Case cases[] = {
        {Step::TemporaryOpened, ConsentStatus::Obtained},
        {Step::TextWritten, ConsentStatus::Obtained},
        {Step::Synced, ConsentStatus::Obtained},
        {Step::Renamed, ConsentStatus::NotRequired},
    };
    const fs::path dir = fs::temp_directory_path() / ("consent-kill-" + std::to_string(::getpid()));
    const fs::path file = dir / "ads_consent.txt";
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.step));
        fs::remove_all(dir);
        ConsentRecordFile(file).Save(ConsentStatus::Obtained);
        SaveKilledAt(file, ConsentStatus::NotRequired, c.step);
        EXPECT_EQ(ConsentRecordFile(file).Load(), c.expected);
        // The next start writes over whatever the killed write left behind.
        ConsentRecordFile(file).Save(ConsentStatus::Required);
        EXPECT_EQ(ConsentRecordFile(file).Load(), ConsentStatus::Required);
    }
    fs::remove_all(dir);
}
